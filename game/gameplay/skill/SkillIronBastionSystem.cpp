/*
 * Runs two separate countdowns per update: one on each owner, which appends timed effects to that
 * owner's own buffer when it runs out, and one on each IronBastionComponent entity, which ends in
 * its destruction. The effects are written directly during the first loop, while destruction goes
 * through the command buffer and takes place at the playback.
 */
#include "game/gameplay/skill/SkillIronBastionSystem.h"

#include "ecs/Transform.h"

namespace Vantor::Skill {

using GamePlay::EffectBuffer;
using GamePlay::TypeEffect;
using GamePlay::TypePrefab;

void SkillIronBastionSystem::Cast(const SkillIronBastionComponent& skill,
                                  const GamePlay::StatusComponent& status,
                                  Ecs::DynamicBuffer<EffectBuffer>& effects) {
    effects.Add({skill.Duration, skill.PercentDef, TypeEffect::AdjustDefense, TypePrefab::IronBastion, true,
                 false, false});
    // Regeneration is turned into an amount here, from the owner's max health at the moment of the
    // cast: 0.05 of 200 Hp gives 10. Later changes of max health do not alter an effect already
    // added. The other two entries pass their percent unscaled.
    effects.Add({skill.Duration, skill.PercentRegenerationMaxHp * status.MaxStatus.Hp,
                 TypeEffect::AdjustRegenerationHp, TypePrefab::None, false, false, false});
    effects.Add({skill.Duration, skill.PercentMoveSpeed, TypeEffect::AdjustMoveSpeed, TypePrefab::None, true,
                 false, false});
}

void SkillIronBastionSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners =
        World()
            .Query()
            .All<Ecs::LocalTransform, GamePlay::StatusComponent, SkillIronBastionComponent, EffectBuffer>()
            .Build();
    _timed = World().Query().All<IronBastionComponent>().Build();
}

void SkillIronBastionSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    _owners.ForEach<const GamePlay::StatusComponent, SkillIronBastionComponent, EffectBuffer>(
        [dt](const GamePlay::StatusComponent& status, SkillIronBastionComponent& skill,
             Ecs::DynamicBuffer<EffectBuffer> effects) {
            // Subtracting before the test lets the cast happen in the same update that reaches
            // zero. The countdown then restarts from the full Rate, so any overshoot is dropped.
            skill.Cooldown -= dt;
            if (skill.Cooldown > 0.0f) return;
            Cast(skill, status, effects);
            skill.Cooldown = skill.Rate;
        });
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _timed.ForEach<IronBastionComponent>([&](Ecs::Entity e, IronBastionComponent& timed) {
        timed.TimerDestroy -= dt;
        // Destroying at once would change the set of entities this loop is walking, so it is only
        // recorded here.
        if (timed.TimerDestroy <= 0.0f) ecb.DestroyEntity(e);
    });
    ecb.Playback();
}

}  // namespace Vantor::Skill
