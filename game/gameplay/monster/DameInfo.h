#pragma once
// DameInfo: the outcome of one hit: the damage to take off the target's Hp, the attacker's life-steal heal,
// and whether the hit was critical or blocked (a block deals and heals nothing).
namespace Vantor::Monster {

struct DameInfo {
    float Dame = 0.0f;
    float Heal = 0.0f;
    bool IsCritical = false;
    bool IsBlock = false;
    bool operator==(const DameInfo&) const = default;
};

}  // namespace Vantor::Monster
