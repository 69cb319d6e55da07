#pragma once
// Relays overlaps of this object's Collider2D with other colliders to callback fields: trigger events when
// either box is a trigger, collision events otherwise. Checked once a frame; an unset field ignores its
// callback.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Core::Support {
class Collider2D;
}

namespace Core::Event {

// What a collision event passes: the other object's collider.
struct Collision2D {
    Engine::Ref<Core::Support::Collider2D> Collider;
};

class ObjectColliderEvent : public Engine::Behaviour {
public:
    using CollisionAction = std::function<void(const Collision2D&)>;
    using TriggerAction = std::function<void(Core::Support::Collider2D&)>;

    CollisionAction ActionCollisionEnter;
    CollisionAction ActionCollisionExit;
    CollisionAction ActionCollisionStay;
    TriggerAction ActionTriggerEnter;
    TriggerAction ActionTriggerExit;
    TriggerAction ActionTriggerStay;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Contact {
        Engine::Ref<Core::Support::Collider2D> Other;
        bool IsTrigger;
    };

    void Raise(const Contact& contact, bool entered);
    void Leave(const Contact& contact);

    std::vector<Contact> _contacts;
    std::vector<Contact> _nextContacts;
    std::vector<Core::Support::Collider2D*> _colliders;
};

}  // namespace Core::Event
