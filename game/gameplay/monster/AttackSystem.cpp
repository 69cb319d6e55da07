/*
 * Works out a single hit from two status blocks and a random value, and applies it for creatures
 * in the Attack state. OnUpdate counts down each attacker's own timer and strikes once it is no
 * longer above zero. The target's new status and the damage number go into a command buffer that
 * is played back after the loop, so no target's status changes while the query runs.
 */
#include "game/gameplay/monster/AttackSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AttackComponent.h"

namespace Vantor::Monster {

DameInfo AttackSystem::GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                    float percentDame, float randomValue) {
    float damage = attack.Damage * percentDame;
    // Penetration removes a share of the defence: 100 defence against 0.5 penetration leaves 50,
    // and 100 / 150 lets about 67 % of the damage through.
    float defense = target.Defense * (1.0f - attack.ArmorPenetration);
    // A negative defence (or one that is not a number) never raises the damage.
    float reduction = defense >= 0.0f ? 100.0f / (defense + 100.0f) : 1.0f;
    DameInfo info;
    // The block is tested first and ends the hit. The critical test uses the same random value, so
    // with Blocking 0.1 and CriticalChance 0.3 only values from 0.1 up to 0.3 are critical.
    if (randomValue < target.Blocking) {
        info.IsBlock = true;
        return info;
    }
    info.Dame = damage * (1.0f + attack.DamageBonus) * reduction;
    if (randomValue < attack.CriticalChance) {
        // CriticalDamage adds to a base factor of 1.5, so 0.5 doubles the damage.
        info.Dame *= attack.CriticalDamage + 1.5f;
        info.IsCritical = true;
    }
    info.Heal = info.Dame * attack.LifeSteal;
    return info;
}

DameInfo AttackSystem::GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                    float percentDame) {
    return GetFinalDame(attack, target, percentDame, Engine::Random::Value());
}

void AttackSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _attackers = World()
                     .Query()
                     .All<GamePlay::TargetComponent, GamePlay::ActionStateComponent,
                          GamePlay::StatusComponent, AttackComponent>()
                     .Build();
}

void AttackSystem::OnUpdate() {
    using GamePlay::StatusComponent;
    const float dt = World().Time().DeltaTime;
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _attackers.ForEach<const GamePlay::TargetComponent, const GamePlay::ActionStateComponent,
                       const StatusComponent, AttackComponent>(
        [&](const GamePlay::TargetComponent& target, const GamePlay::ActionStateComponent& state,
            const StatusComponent& attacker, AttackComponent& attack) {
            if (state.State != GamePlay::ActionState::Attack) return;
            // The update that brings the timer to zero still returns, so the strike falls in the
            // next one.
            if (attack.TimeUntilNextAttack > 0.0f) {
                attack.TimeUntilNextAttack -= dt;
                return;
            }
            StatusComponent struck;
            // Without a target that has a status the timer is left alone, so the creature can
            // strike as soon as it has one.
            if (target.TargetEntity.IsNull() || !World().TryGetComponent(target.TargetEntity, struck)) return;
            // The target as it stood when the update began: hits of this update wait in the buffer, so
            // several on one target do not add up and the last one played back stands.
            const DameInfo info = GetFinalDame(attacker.CurrentStatus, struck.CurrentStatus, 1.0f);
            struck.CurrentStatus.Hp -= info.Dame;
            ecb.SetComponent(target.TargetEntity, struck);
            attack.TimeUntilNextAttack = 1.0f / attacker.CurrentStatus.AttackSpeed;
            GamePlay::TextDameSystem::SpawnTextDame(ecb, target.TargetPosition, info);
        });
    ecb.Playback();
}

}  // namespace Vantor::Monster
