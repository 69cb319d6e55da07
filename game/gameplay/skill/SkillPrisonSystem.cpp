/*
 * Launches prisons at the hero and moves them through flight, capture and removal. An update first
 * lets each caster count down and record a new prison, then advances the prisons that already
 * exist; the playback at the end creates and destroys, so a new prison first moves in the next
 * update. A prison holds its launch direction, start point and caster, but reads its speeds,
 * durations and reach from the caster's skill on each update. Without exactly one hero, countdowns
 * and prisons alike stand still.
 */
#include "game/gameplay/skill/SkillPrisonSystem.h"

#include <cmath>

#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/monster/AttackSystem.h"
#include "game/gameplay/skill/PrisonComponent.h"
#include "game/gameplay/skill/SkillPrisonComponent.h"

namespace Vantor::Skill {

using GamePlay::StatusComponent;

// From (0, 0, 0) to (3, 4, 0) the length is 5 and the result (0.6, 0.8, 0).
Ecs::float3 SkillPrisonSystem::LaunchDirection(const Ecs::float3& from, const Ecs::float3& to) {
    const Ecs::float3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Equal points would divide by zero; the negated test also catches a NaN length. Such launches
    // go along +X.
    if (!(length > 0.0f) || !std::isfinite(length)) return {1.0f, 0.0f, 0.0f};
    return d / length;
}

void SkillPrisonSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _casters = World().Query().All<SkillPrisonComponent, StatusComponent, Ecs::LocalTransform>().Build();
    _prisons = World().Query().All<PrisonComponent, StatusComponent, Ecs::LocalTransform>().Build();
    _heroes = World().Query().All<GamePlay::PlayerTagComponent>().Build();
}

void SkillPrisonSystem::OnUpdate() {
    if (_heroes.Count() != 1) return;
    Ecs::Entity hero;
    _heroes.ForEach<>([&](Ecs::Entity e) { hero = e; });
    Ecs::LocalTransform heroTransform;
    StatusComponent heroStatus;
    if (!World().TryGetComponent(hero, heroTransform) || !World().TryGetComponent(hero, heroStatus)) return;
    const Ecs::float3 p = heroTransform.Position;
    const float s = heroStatus.CurrentStatus.Size;
    const float dt = World().Time().DeltaTime;
    Ecs::EntityCommandBuffer& ecb = *_ecb;

    GamePlay::PrefabComponent prefab;
    const bool hasTemplate =
        GamePlay::PrefabController::TryGetPrefabComponent(GamePlay::TypePrefab::Prison, prefab);
    _casters.ForEach<SkillPrisonComponent, const StatusComponent, const Ecs::LocalTransform>(
        [&](Ecs::Entity caster, SkillPrisonComponent& skill, const StatusComponent& status,
            const Ecs::LocalTransform& t) {
            skill.Cooldown -= dt;
            // Without a template the countdown keeps falling, so the prison is launched on the
            // first update that has one.
            if (skill.Cooldown > 0.0f || !hasTemplate) return;
            const Ecs::Entity prison = ecb.Instantiate(prefab.Prefab);
            // The direction is worked out once, from where the hero stands now; the prison does
            // not follow later moves.
            ecb.AddComponent(prison, PrisonComponent{LaunchDirection(t.Position, p), t.Position,
                                                     Ecs::float3(prefab.Scale), false, false, 0.0f, caster});
            // The query for prisons asks for a status, so without this copy the prison would
            // neither move nor be removed.
            ecb.AddComponent(prison, status);
            ecb.AddComponent(prison, Ecs::LocalTransform{t.Position, prefab.Rotation, prefab.Scale});
            skill.Cooldown = skill.Rate;
        });

    const bool heroHasEffects = World().HasComponent<GamePlay::EffectBuffer>(hero);
    _prisons.ForEach<PrisonComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity e, PrisonComponent& prison, Ecs::LocalTransform& t) {
            SkillPrisonComponent skill;
            // A prison does not outlive its caster's skill: once the caster is gone or has lost
            // the component, there are no values left to run it with.
            if (!World().TryGetComponent(prison.EntitySkill, skill)) {
                ecb.DestroyEntity(e);
                return;
            }
            // Both stopped states share one timer, which counts down from whichever duration was
            // set last.
            if (prison.IsRooting || prison.IsDestroying) {
                prison.TimerDestroy -= dt;
                if (prison.TimerDestroy <= 0.0f) ecb.DestroyEntity(e);
            } else {
                t.Position += prison.Direction * dt * skill.SpeedFly;
                t.Rotation = t.Rotation * Ecs::Math::RotateZ(dt * skill.SpeedRotation);
            }
            // A prison that has stopped at the end of its flight is still tested here, so a hero
            // who walks into it is caught too.
            if (!prison.IsRooting &&
                Monster::AttackSystem::IsAABBOverlap(t.Position, prison.BoundsExtent, p, Ecs::float3(s))) {
                t.Position = p + Ecs::float3(0.0f, DELTA_Y, 0.0f);
                // Undoes the spin from the flight so that the prison stands upright over the hero.
                t.Rotation = Ecs::Math::Identity();
                // The effect goes straight into the hero's buffer and does not wait for playback.
                // A hero without the buffer is still enclosed but gets no root.
                if (heroHasEffects)
                    World().GetBuffer<GamePlay::EffectBuffer>(hero).Add(
                        {skill.DurationRoot, 0.0f, GamePlay::TypeEffect::Root, GamePlay::TypePrefab::None,
                         false, false, false});
                prison.IsRooting = true;
                prison.TimerDestroy = skill.DurationRoot;
            }
            const Ecs::float3 d = t.Position - prison.StartPosition;
            // Measured from the launch point after the move, so the prison can pass MaxDistance by
            // up to one update's travel before it stops.
            if (!prison.IsDestroying && std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > skill.MaxDistance) {
                prison.IsDestroying = true;
                prison.TimerDestroy = skill.DurationStay;
                t.Rotation = Ecs::Math::Identity();
            }
        });
    ecb.Playback();
}

}  // namespace Vantor::Skill
