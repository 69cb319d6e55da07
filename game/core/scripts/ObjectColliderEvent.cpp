/*
 * Turns overlaps between this node's collider and the other active ones into enter, stay and exit
 * callbacks by comparing the contacts of two successive updates. Update gathers the current
 * overlaps, passes vanished ones to Leave and present ones to Raise, then keeps the new list for
 * the next comparison.
 */
#include "game/core/scripts/ObjectColliderEvent.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/core/scripts/Collider2D.h"

namespace Core::Event {

using Core::Support::Collider2D;

void ObjectColliderEvent::Update() {
    auto* own = GetNode().GetBehaviour<Collider2D>();
    _nextContacts.clear();
    // Without an enabled collider of its own the new list stays empty, so each remembered contact
    // leaves below.
    if (own && own->Enabled()) {
        Collider2D::ActiveColliders(_colliders);
        for (Collider2D* other : _colliders) {
            if (&other->GetNode() == &GetNode() || !own->Overlaps(*other)) continue;
            // The trigger flag is stored with the contact, so a later exit uses the kind seen at
            // the last overlap.
            _nextContacts.push_back({Engine::Ref<Collider2D>(other), own->IsTrigger || other->IsTrigger});
        }
    }
    for (const Contact& contact : _contacts) {
        bool still = std::any_of(_nextContacts.begin(), _nextContacts.end(),
                                 [&](const Contact& c) { return c.Other == contact.Other; });
        if (!still) Leave(contact);
    }
    for (const Contact& contact : _nextContacts) {
        bool before = std::any_of(_contacts.begin(), _contacts.end(),
                                  [&](const Contact& c) { return c.Other == contact.Other; });
        Raise(contact, !before);
    }
    std::swap(_contacts, _nextContacts);
}

void ObjectColliderEvent::Raise(const Contact& contact, bool entered) {
    Collider2D* other = contact.Other.Get();
    if (!other) return;
    if (contact.IsTrigger) {
        const TriggerAction& action = entered ? ActionTriggerEnter : ActionTriggerStay;
        if (action) action(*other);
    } else {
        const CollisionAction& action = entered ? ActionCollisionEnter : ActionCollisionStay;
        if (action) action(Collision2D{contact.Other});
    }
}

void ObjectColliderEvent::Leave(const Contact& contact) {
    // A collider destroyed meanwhile has nothing left to hand over.
    Collider2D* other = contact.Other.Get();
    if (!other) return;
    if (contact.IsTrigger) {
        if (ActionTriggerExit) ActionTriggerExit(*other);
    } else if (ActionCollisionExit) {
        ActionCollisionExit(Collision2D{contact.Other});
    }
}

void ObjectColliderEvent::OnDisable() {
    // No exit is raised here; an overlap still present at the next Update counts as entered again.
    _contacts.clear();
}

}  // namespace Core::Event
