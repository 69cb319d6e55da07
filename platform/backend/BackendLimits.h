#pragma once
// BackendLimits: the service's settings for sizes, sessions, throttling and password hashing.
#include <cstddef>
#include <cstdint>

namespace Platform::Backend {

struct BackendLimits {
    int MaxKeysPerCall = 10;             // records, statistics or keys asked for in one call
    size_t MaxValueBytesPerCall = 10000; // bytes of record values (or an event body) in one call
    size_t MaxKeyLength = 100;
    size_t MaxBodyBytes = 65536;         // whole request body
    int MinDisplayName = 3;              // characters
    int MaxDisplayName = 25;
    double SessionSeconds = 24 * 3600;   // a ticket's lifetime
    int CallsPerMinute = 1200;           // per player; 0 turns throttling off
    int MaxLeaderboardResults = 100;
    // argon2id cost; tests lower it (libsodium's minimums) to stay quick.
    uint64_t PasswordOpsLimit = 2;            // crypto_pwhash_OPSLIMIT_INTERACTIVE
    size_t PasswordMemLimit = 64u << 20;      // crypto_pwhash_MEMLIMIT_INTERACTIVE

    // The cheapest hashing libsodium allows, for tests.
    static BackendLimits ForTests();
};

}  // namespace Platform::Backend
