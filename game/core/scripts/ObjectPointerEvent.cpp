/*
 * Forwards the pointer handler calls straight to the callback fields, and works out enter and exit
 * itself. Update raycasts the UI at the pointer and raises one of the two only when the result
 * differs from _isInside.
 */
#include "game/core/scripts/ObjectPointerEvent.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Core::Support {

namespace {

void Raise(const ObjectPointerEvent::PointerAction& action, const Engine::PointerEvent& e) {
    if (action) action(e);
}

}  // namespace

void ObjectPointerEvent::OnPointerDown(const Engine::PointerEvent& e) {
    Raise(ActionPointerDown, e);
}

void ObjectPointerEvent::OnPointerUp(const Engine::PointerEvent& e) {
    Raise(ActionPointerUp, e);
}

void ObjectPointerEvent::OnPointerClick(const Engine::PointerEvent& e) {
    Raise(ActionPointerClick, e);
}

void ObjectPointerEvent::OnDrag(const Engine::PointerEvent& e) {
    Raise(ActionPointerDrag, e);
}

void ObjectPointerEvent::Update() {
    glm::vec2 position = Engine::Canvas::ScreenToCanvas(Engine::Input::PointerPosition());
    Engine::Node* hit = Engine::UiSystem::Raycast(GetNode().GetRuntime(), position);
    // A hit on a descendant counts as inside, so moving from this node onto its child raises no
    // exit.
    const bool inside = hit && (hit == &GetNode() || hit->IsChildOf(GetNode()));
    if (inside == _isInside) return;
    // Stored before raising, so a reset by OnDisable during the callback is not overwritten.
    _isInside = inside;
    Engine::PointerEvent e{position, position, {0.0f, 0.0f}};
    Raise(inside ? ActionPointerEnter : ActionPointerExit, e);
}

void ObjectPointerEvent::OnDisable() {
    _isInside = false;
}

}  // namespace Core::Support
