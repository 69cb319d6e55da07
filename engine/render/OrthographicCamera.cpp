/*
 * Maps between world, clip and screen space from the camera's public fields, read afresh on each
 * call. The matrix, the screen conversions and the frustum planes use the same half extents, Size
 * * Aspect by Size, so a change to one has to be made in the others.
 */
#include "engine/render/OrthographicCamera.h"

#include <glm/geometric.hpp>

namespace Engine {

float Plane::SignedDistance(const glm::vec3& p) const {
    return glm::dot(Normal, p) + Distance;
}

glm::mat4 OrthographicCamera::ViewProjection() const {
    float halfW = HalfWidth();
    float halfH = Size;
    float depth = Far - Near;
    glm::mat4 m(1.0f);  // column-major: m[column][row]
    // A zero extent gives a zero scale, which collapses that axis instead of dividing by zero.
    m[0][0] = halfW != 0.0f ? 1.0f / halfW : 0.0f;
    m[1][1] = halfH != 0.0f ? 1.0f / halfH : 0.0f;
    m[2][2] = depth != 0.0f ? 2.0f / depth : 0.0f;
    m[3][0] = -Position.x * m[0][0];
    m[3][1] = -Position.y * m[1][1];
    // With Position.z -10, Near 0 and Far 20 the scale is 0.1 and this offset 0, so z -10 lands on
    // -1 and z 10 on 1.
    m[3][2] = -(Position.z + Near) * m[2][2] - 1.0f;
    return m;
}

glm::vec2 OrthographicCamera::ScreenToWorld(glm::vec2 screen, glm::vec2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {Position.x, Position.y};
    float nx = screen.x / screenSize.x * 2.0f - 1.0f;
    // Flips y, which grows downward on screen: at height 600, row 0 gives 1 and row 600 gives -1.
    float ny = 1.0f - screen.y / screenSize.y * 2.0f;
    return {Position.x + nx * HalfWidth(), Position.y + ny * Size};
}

glm::vec2 OrthographicCamera::WorldToScreen(glm::vec2 world, glm::vec2 screenSize) const {
    float halfW = HalfWidth();
    float nx = halfW != 0.0f ? (world.x - Position.x) / halfW : 0.0f;
    float ny = Size != 0.0f ? (world.y - Position.y) / Size : 0.0f;
    return {(nx + 1.0f) * 0.5f * screenSize.x, (1.0f - ny) * 0.5f * screenSize.y};
}

std::array<Plane, 6> OrthographicCamera::FrustumPlanes() const {
    float halfW = HalfWidth();
    float halfH = Size;
    float nearZ = Position.z + Near;
    float farZ = Position.z + Far;
    return {{
        {{1.0f, 0.0f, 0.0f}, -(Position.x - halfW)},  // left: x >= left edge
        {{-1.0f, 0.0f, 0.0f}, Position.x + halfW},    // right: x <= right edge
        {{0.0f, 1.0f, 0.0f}, -(Position.y - halfH)},  // bottom
        {{0.0f, -1.0f, 0.0f}, Position.y + halfH},    // top
        {{0.0f, 0.0f, 1.0f}, -nearZ},                 // near: z >= near
        {{0.0f, 0.0f, -1.0f}, farZ},                  // far: z <= far
    }};
}

bool OrthographicCamera::Contains(const glm::vec3& p) const {
    for (const Plane& plane : FrustumPlanes()) {
        if (plane.SignedDistance(p) < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
