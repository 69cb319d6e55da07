#pragma once
// TypeEffect: the kind of a timed effect entry, in bands: crowd control (0..5), stat changes (100..110),
// damage over time (200..202), protections (300..302) and visibility (400..402).
namespace Vantor::GamePlay {

enum class TypeEffect {
    Stun = 0,
    Silence = 1,
    Root = 2,
    Fear = 3,
    Taunt = 4,
    Disarm = 5,
    AdjustDamage = 100,
    AdjustAttackSpeed = 101,
    AdjustRange = 102,
    AdjustCriticalChance = 103,
    AdjustCriticalDamage = 104,
    AdjustMoveSpeed = 105,
    AdjustDefense = 106,
    AdjustRegenerationHp = 107,
    AdjustRegenerationMp = 108,
    AdjustSize = 109,
    AdjustBlocking = 110,
    Poison = 200,
    Burn = 201,
    Bleed = 202,
    ShieldBonus = 300,
    Invulnerable = 301,
    Unstoppable = 302,
    Reveal = 400,
    Invisibility = 401,
    ReflectDamage = 402,
};

}  // namespace Vantor::GamePlay
