#pragma once
// DeadComponent: the delayed-removal mark of battle entities: seconds left before the entity (with its
// direct children) is destroyed.
namespace Vantor::GamePlay {

struct DeadComponent {
    float Timer = 0.0f;
};

}  // namespace Vantor::GamePlay
