#pragma once
// Math types of the ECS and the game: GLM under the short names the battle code uses.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Ecs {

using float2 = glm::vec2;
using float3 = glm::vec3;
using float4 = glm::vec4;
using int2 = glm::ivec2;
using int3 = glm::ivec3;
using int4 = glm::ivec4;
using uint2 = glm::uvec2;
using uint3 = glm::uvec3;
using float3x3 = glm::mat3;
using float4x4 = glm::mat4;
// Unit quaternion. Note GLM's constructor order is (w, x, y, z); Math::Quaternion takes (x, y, z, w).
using quaternion = glm::quat;

namespace Math {

constexpr float PI = 3.14159265358979323846f;

// The identity rotation.
inline quaternion Identity() {
    return quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
// A quaternion from its components in x, y, z, w order.
inline quaternion Quaternion(float x, float y, float z, float w) {
    return quaternion(w, x, y, z);
}
// Rotation about the Z axis by an angle in radians.
inline quaternion RotateZ(float radians) {
    return glm::angleAxis(radians, float3(0.0f, 0.0f, 1.0f));
}
// Translation * rotation * uniform scale.
inline float4x4 TRS(const float3& position, const quaternion& rotation, float scale) {
    float4x4 m = glm::mat4_cast(rotation);
    m[0] *= scale;
    m[1] *= scale;
    m[2] *= scale;
    m[3] = float4(position, 1.0f);
    return m;
}

}  // namespace Math
}  // namespace Ecs
