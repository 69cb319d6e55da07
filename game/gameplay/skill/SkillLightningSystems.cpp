// The two lightning skills: both count their cooldown down, fire, and start it again from Rate; the strikes
// themselves are made and applied by the lightning system.
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "game/gameplay/skill/SkillLightningBigComponent.h"
#include "game/gameplay/skill/SkillLightningBigSystem.h"
#include "game/gameplay/skill/SkillLightningRandomComponent.h"
#include "game/gameplay/skill/SkillLightningRandomSystem.h"

namespace Vantor::Skill {

namespace {

// Shared by both systems so that they agree on what counts as a target: a monster stops being one
// as soon as it has a DeadComponent.
Ecs::Query LiveMonsters(Ecs::World& world) {
    return world.Query()
        .All<Ecs::LocalTransform, GamePlay::MonsterTagComponent>()
        .None<GamePlay::DeadComponent>()
        .Build();
}

// Where the hero stands; the origin outside a match.
Ecs::float3 HeroPosition() {
    // The hero's place is read from its scene node, not from an entity's LocalTransform.
    const Engine::Node* hero = GamePlay::GamePlayController::PlayerTransform();
    return hero ? hero->WorldPosition() : Ecs::float3(0.0f);
}

}  // namespace

void SkillLightningBigSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<SkillLightningBigComponent, GamePlay::StatusComponent>().Build();
    _monstersQuery = LiveMonsters(World());
}

// Takes a fresh snapshot, then counts for each monster how many others lie within the radius, the
// edge included. With radius 1 and monsters at x = 0, 1, 5, 6 and 7 the counts are 1, 1, 1, 2 and
// 1, so the result is x = 6. Each pair is measured twice, so the cost grows with the square of the
// crowd, once per casting owner.
Ecs::float3 SkillLightningBigSystem::GetClusterCenterWithMostMonsters(float radius) {
    _monstersQuery.ToComponentArray<Ecs::LocalTransform>(_monsters);
    // Below zero, so the first live monster wins even when none has a neighbour.
    int best = -1;
    Ecs::float3 centre(0.0f);
    for (size_t i = 0; i < _monsters.size(); ++i) {
        int count = 0;
        for (size_t k = 0; k < _monsters.size(); ++k)
            if (k != i && glm::distance(_monsters[i].Position, _monsters[k].Position) <= radius) ++count;
        // The comparison must stay strict: accepting equal counts would move the strike to the
        // last of several tied monsters.
        if (count > best) {
            best = count;
            centre = _monsters[i].Position;
        }
    }
    return centre;
}

void SkillLightningBigSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    Core::ECS::EcbEntityWriter writer(*_ecb);
    _owners.ForEach<SkillLightningBigComponent, const GamePlay::StatusComponent>(
        [&](SkillLightningBigComponent& skill, const GamePlay::StatusComponent& status) {
            // The subtraction comes first, so the strike falls in the very update that reaches
            // zero: 0.01 less a dt of 0.016 is -0.006, which fires. Exactly zero fires too.
            skill.Cooldown -= dt;
            if (skill.Cooldown > 0.0f) return;
            // Any target side other than Monster, None included, leads to the hero's position
            // here, whereas the random lightning makes no strike for None.
            const Ecs::float3 point = skill.TypeTarget == GamePlay::TypeCreature::Monster
                                          ? GetClusterCenterWithMostMonsters(skill.Radius)
                                          : HeroPosition();
            // The caster's status is handed over with the strike, along with the side it may hit;
            // the radius is the same one used to choose the cluster.
            GamePlay::LightningSystem::CreateLighting(writer, GamePlay::TypePrefab::LightningBig, point,
                                                      skill.Radius, skill.TypeTarget, status,
                                                      skill.PercentDame);
            // One strike per frame, however far the countdown overshot.
            skill.Cooldown = skill.Rate;
        });
    // Strikes are recorded during the loop and made here, so the walk over the owners is not
    // disturbed by new entities.
    _ecb->Playback();
}

void SkillLightningRandomSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<SkillLightningRandomComponent, GamePlay::StatusComponent>().Build();
    _monstersQuery = LiveMonsters(World());
}

void SkillLightningRandomSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    Core::ECS::EcbEntityWriter writer(*_ecb);
    _owners.ForEach<SkillLightningRandomComponent, const GamePlay::StatusComponent>(
        [&](SkillLightningRandomComponent& skill, const GamePlay::StatusComponent& status) {
            skill.Cooldown -= dt;
            if (skill.Cooldown > 0.0f) return;
            // Holds what all strikes of one cast have in common, so that the two branches below
            // differ only in the points they choose.
            auto strike = [&](const Ecs::float3& point) {
                GamePlay::LightningSystem::CreateLighting(writer, GamePlay::TypePrefab::LightningRandom,
                                                          point, skill.Radius, skill.TypeTarget, status,
                                                          skill.PercentDame);
            };
            if (skill.TypeTarget == GamePlay::TypeCreature::Monster) {
                // The snapshot is taken only when a cast is due, so updates in which every
                // countdown is still running copy no monsters.
                _monstersQuery.ToComponentArray<Ecs::LocalTransform>(_monsters);
                // The list is a member reused by every caster; without the clear, positions from
                // an earlier cast would stay in the draw. Clearing a vector keeps its capacity, so
                // later casts need fewer allocations.
                _positions.clear();
                for (const Ecs::LocalTransform& t : _monsters) _positions.push_back(t.Position);
                // A negative Quantity is passed on as 0.
                for (const Ecs::float3& point :
                     Core::Extension::ExtensionMN::RandomValues(_positions, std::max(skill.Quantity, 0)))
                    strike(point);
            } else if (skill.TypeTarget == GamePlay::TypeCreature::Player) {
                const Ecs::float3 hero = HeroPosition();
                // The hero's position is read once, so all strikes of the cast share one point and
                // their areas coincide.
                for (int i = 0; i < skill.Quantity; ++i) strike(hero);
            }
            // A cast with no target spends its countdown too.
            skill.Cooldown = skill.Rate;
        });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
