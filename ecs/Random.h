#pragma once
// A small seedable random generator carried by value in jobs: 32-bit xorshift with shifts 13, 17 and 5.
#include <cstdint>

namespace Ecs {

// All state lives in the struct, so copies are independent and a fixed seed gives a fixed sequence.
// A seed of 0 (which would stick at 0) is replaced by a fixed non-zero seed.
struct Random {
    uint32_t State = 0x6E624EB7u;

    Random() = default;
    explicit Random(uint32_t seed) { InitState(seed); }

    void InitState(uint32_t seed) { State = seed != 0 ? seed : 0x6E624EB7u; }

    // The generator of one batch of a parallel job: derived from the job's seed and the batch number only,
    // so every batch draws the same numbers whichever thread runs it. Neighbouring batches get unrelated
    // sequences (the pair is hashed).
    static Random ForBatch(uint32_t seed, int batch) {
        uint32_t h = seed ^ (uint32_t(batch) + 1u) * 0x9E3779B9u;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return Random(h);
    }

    // The next raw 32-bit value (never 0).
    uint32_t NextUInt() {
        uint32_t x = State;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        State = x;
        return x;
    }
    // Uniform in [min, max); min when max <= min.
    uint32_t NextUInt(uint32_t min, uint32_t max) {
        if (max <= min) return min;
        return min + uint32_t((uint64_t(NextUInt() - 1u) * uint64_t(max - min)) >> 32);
    }
    // Uniform in [min, max); min when max <= min.
    int32_t NextInt(int32_t min, int32_t max) {
        if (max <= min) return min;
        uint64_t range = uint64_t(int64_t(max) - int64_t(min));
        return int32_t(int64_t(min) + int64_t((uint64_t(NextUInt() - 1u) * range) >> 32));
    }
    // Uniform in [0, 1).
    float NextFloat() { return float(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [min, max).
    float NextFloat(float min, float max) { return min + NextFloat() * (max - min); }
};

}  // namespace Ecs
