/*
 * Keeps a list of live box colliders and converts between window pixels and world units for
 * picking. Awake and OnDestroy maintain the list, which ActiveColliders filters for its callers.
 * Both pointer conversions use the same camera and screen size, so they match each other.
 */
#include "game/core/scripts/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace Core::Support {

namespace {

// Holds plain pointers without owning them; OnDestroy must remove each one or it would dangle.
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

glm::vec2 ScreenSize() {
    if (Engine::App* app = Engine::App::Current())
        return {static_cast<float>(app->Width()), static_cast<float>(app->Height())};
    return Engine::Canvas::ScreenSize();
}

}  // namespace

void Collider2D::Awake() {
    Registry().push_back(this);
}

void Collider2D::OnDestroy() {
    auto& colliders = Registry();
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

glm::vec2 Collider2D::Center() const {
    glm::vec3 p = GetNode().WorldPosition();
    return glm::vec2(p.x, p.y) + Offset;
}

// Edges count as inside: a box of width 1 centred on x = 0 contains x = 0.5.
bool Collider2D::Contains(glm::vec2 worldPoint) const {
    glm::vec2 d = worldPoint - Center();
    return std::abs(d.x) <= Size.x * 0.5f && std::abs(d.y) <= Size.y * 0.5f;
}

// Compares centre distance with half the summed sizes, so boxes that just touch overlap: two unit
// boxes exactly 1 apart do.
bool Collider2D::Overlaps(const Collider2D& other) const {
    glm::vec2 d = other.Center() - Center();
    return std::abs(d.x) <= (Size.x + other.Size.x) * 0.5f && std::abs(d.y) <= (Size.y + other.Size.y) * 0.5f;
}

void Collider2D::ActiveColliders(std::vector<Collider2D*>& out) {
    out.clear();
    for (Collider2D* collider : Registry())
        if (collider->IsActiveAndEnabled() && !collider->IsDestroyPending()) out.push_back(collider);
}

Engine::OrthographicCamera Collider2D::PickCamera() {
    if (Engine::App* app = Engine::App::Current()) return app->GetRenderer().Camera();
    Engine::OrthographicCamera camera;
    glm::vec2 size = ScreenSize();
    // A zero height falls back to a square aspect instead of dividing by zero.
    camera.Aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    return camera;
}

glm::vec2 Collider2D::PointerWorldPosition() {
    return PickCamera().ScreenToWorld(Engine::Input::PointerPosition(), ScreenSize());
}

glm::vec2 Collider2D::WorldToPointer(glm::vec2 world) {
    return PickCamera().WorldToScreen(world, ScreenSize());
}

}  // namespace Core::Support
