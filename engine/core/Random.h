#pragma once
// The engine's random source for main-thread code: uniform values, ranges, points in the unit disc and on
// the unit sphere. Seedable, so a match with a fixed seed is reproducible. Not thread-safe, except NextSeed.
//
// The run seed is the one number a run's randomness comes from: the shared stream starts from it, and the
// fresh generators helpers make (shuffles, picks) take their seeds from NextSeed, which counts on from it.
// The game sets it at start (--seed N, else one drawn from the device and logged).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Starts the run over from `seed`: the shared stream (as InitState) and the sequence of NextSeed.
    static void SetRunSeed(uint32_t seed);
    static uint32_t RunSeed();
    // The seed of the next fresh generator of the run; the n-th call after SetRunSeed always gives the
    // same value. Thread-safe.
    static uint32_t NextSeed();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int maxExclusive);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    // Raw 32 random bits.
    static uint32_t NextUInt();
};

}  // namespace Engine
