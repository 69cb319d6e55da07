#pragma once
// A timed effect record: effects with the same ID are the same effect; a non-stackable one replaces an
// active one of its ID. Duration in seconds of game time.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/gameplay/TypeCrowdControlEffect.h"
#include "game/core/gameplay/TypeSpecialEffect.h"
#include "game/core/gameplay/TypeStatusEffect.h"

namespace Core::GamePlay {

struct EffectInfo {
    std::string ID;
    bool CanStack = false;
    float Duration = 0;
};

// Changes one current stat by Value for the effect's time.
struct StatusEffectInfo : EffectInfo {
    GamePlay::TypeStatusEffect TypeStatusEffect = GamePlay::TypeStatusEffect::AdjustAttackDamage;
    float Value = 0;
};

// Ticks NumberEffectTime times over the effect's time, the first tick at once; tick i is
// ValueEachTime + ValueIncreaseEachTime * i.
struct SpecialEffectInfo : EffectInfo {
    GamePlay::TypeSpecialEffect TypeSpecialEffect = GamePlay::TypeSpecialEffect::Slow;
    float ValueEachTime = 0;
    float ValueIncreaseEachTime = 0;
    int NumberEffectTime = 1;
    float CurrentValueTotal = 0;           // the slow taken so far, given back on removal
    Engine::RoutineId RunCoroutine = 0;    // the running tick routine
};

struct CrowdControlEffectInfo : EffectInfo {
    GamePlay::TypeCrowdControlEffect TypeCrowdControlEffect = GamePlay::TypeCrowdControlEffect::Stun;
};

}  // namespace Core::GamePlay
