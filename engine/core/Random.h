#pragma once
// The engine's random source for main-thread code: uniform values, ranges, points in the unit disc and on
// the unit sphere. Seedable, so a match with a fixed seed is reproducible. Not thread-safe.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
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
