#pragma once
// The 2D camera: an orthographic view looking along +z from its position.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A plane {n, d}: a point p is on the inner side when dot(n, p) + d >= 0.
struct Plane {
    glm::vec3 Normal{0.0f, 0.0f, 1.0f};
    float Distance = 0.0f;

    float SignedDistance(const glm::vec3& p) const;
};

// Plain value; the renderer copies it when set. Units are world units.
class OrthographicCamera {
public:
    // Half the visible height in world units.
    float Size = 5.0f;
    // World position; the view's centre is (x, y) and it looks along +z from z.
    glm::vec3 Position{0.0f, 0.0f, -10.0f};
    // Width / height of the viewport.
    float Aspect = 1.0f;
    // Visible depth range, measured from Position.z along +z.
    float Near = 0.3f;
    float Far = 1000.0f;

    float HalfWidth() const { return Size * Aspect; }
    // World to clip space (x, y in -1..1, z mapped from Near..Far to -1..1).
    glm::mat4 ViewProjection() const;

    // Screen pixels (origin top-left, y down, as the mouse reports) to world (z = 0) and back.
    glm::vec2 ScreenToWorld(glm::vec2 screen, glm::vec2 screenSize) const;
    glm::vec2 WorldToScreen(glm::vec2 world, glm::vec2 screenSize) const;

    // The six view-volume planes, normals pointing inward: left, right, bottom, top, near, far.
    std::array<Plane, 6> FrustumPlanes() const;
    // True when the point is inside or on every plane.
    bool Contains(const glm::vec3& p) const;
};

}  // namespace Engine
