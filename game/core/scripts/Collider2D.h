#pragma once
// A box on a scene object that the mouse relays pick and the collider relays test for overlap: centred on
// the node's world position plus Offset, Size wide and high, in world units (rotation and scale ignored).
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/OrthographicCamera.h"

namespace Core::Support {

class Collider2D : public Engine::Behaviour {
public:
    glm::vec2 Size{1.0f, 1.0f};
    glm::vec2 Offset{0.0f, 0.0f};
    // A trigger reports overlaps as trigger events instead of collisions.
    bool IsTrigger = false;

    glm::vec2 Center() const;
    bool Contains(glm::vec2 worldPoint) const;
    bool Overlaps(const Collider2D& other) const;

    // Every live collider that is enabled on an active node, in creation order.
    static void ActiveColliders(std::vector<Collider2D*>& out);

    // The camera the pointer is picked with: the running app's world camera (a default one without an app).
    static Engine::OrthographicCamera PickCamera();
    // The pointer in world units (z = 0), through the pick camera.
    static glm::vec2 PointerWorldPosition();
    // The window pixel a world point shows at, through the pick camera.
    static glm::vec2 WorldToPointer(glm::vec2 world);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Core::Support
