/*
 * Draws the shared random values from one generator, seeded on first use, so the same seed and the
 * same order of calls repeat the same results. Ranges and points are built on its raw output,
 * which means an added or dropped draw shifts what follows. NextSeed instead hashes the run seed
 * with an atomic counter.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

constexpr uint32_t DEFAULT_SEED = 0x5EED1234u;

uint32_t Mix(uint32_t z) {
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// xoshiro128** with a splitmix32 seeding.
struct Generator {
    uint32_t S[4];

    // Mix maps different inputs to different outputs and the four inputs differ, so at most one
    // word can be zero. An all-zero state would yield zeros forever.
    void Seed(uint32_t seed) {
        for (auto& s : S) {
            seed += 0x9E3779B9u;
            s = Mix(seed);
        }
    }

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        const uint32_t result = Rotl(S[1] * 5, 7) * 9;
        const uint32_t t = S[1] << 9;
        S[2] ^= S[0];
        S[3] ^= S[1];
        S[1] ^= S[2];
        S[0] ^= S[3];
        S[2] ^= t;
        S[3] = Rotl(S[3], 11);
        return result;
    }
};

Generator& Gen() {
    static Generator gen = [] {
        Generator g{};
        g.Seed(DEFAULT_SEED);
        return g;
    }();
    return gen;
}

std::atomic<uint32_t> g_runSeed{DEFAULT_SEED};
std::atomic<uint32_t> g_seedsDrawn{0};

}  // namespace

void Random::InitState(uint32_t seed) { Gen().Seed(seed); }

void Random::SetRunSeed(uint32_t seed) {
    g_runSeed = seed;
    g_seedsDrawn = 0;
    InitState(seed);
}

uint32_t Random::RunSeed() {
    return g_runSeed;
}

uint32_t Random::NextSeed() {
    // A stream of its own (not the shared one), so drawing a seed never shifts the shared values.
    const uint32_t n = g_seedsDrawn.fetch_add(1, std::memory_order_relaxed);
    return Mix(Mix(g_runSeed.load(std::memory_order_relaxed) ^ 0xA5A5F00Du) + 0x9E3779B9u * (n + 1));
}

uint32_t Random::NextUInt() { return Gen().Next(); }

float Random::Value() {
    // 24 bits over [0, 2^24 - 1] maps onto [0, 1] with both ends reachable.
    return static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits so that a span across the whole int range cannot overflow. The product's
    // high half picks the value: for 0 to 6, a draw of 0x80000000 gives 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Gen().Next()) * span) >> 32));
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the square of the radius, so the root spreads points evenly; a value of 0.25
    // gives radius 0.5, the circle holding a quarter of the area.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.28318530718f);
    // Rounding could push the difference just below zero, and the root would then be NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace Engine
