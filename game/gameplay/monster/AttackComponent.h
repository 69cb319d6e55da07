#pragma once
// AttackComponent: seconds until a creature may strike its target again by contact; 0 at spawn.
namespace Vantor::Monster {

struct AttackComponent {
    float TimeUntilNextAttack = 0.0f;
};

}  // namespace Vantor::Monster
