/*
 * Turns spawner entities into creatures. Each update walks the spawners, records new creatures,
 * their tags and the removal of finished spawners in one command buffer, and plays it back after
 * the loop, so the world's entities are not restructured while they are being iterated. The
 * builder reports failure as a null entity, and the update counts a creature only when it gets a
 * real one. The monster and boss totals are raised inside the loop, before the playback creates
 * the entities.
 */
#include "game/gameplay/monster/MonsterSpawnerSystem.h"

#include <stdexcept>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/SkillHooks.h"
#include "game/gameplay/monster/AnimationComponent.h"
#include "game/gameplay/monster/AttackComponent.h"
#include "game/gameplay/monster/MonsterSpawnerComponent.h"
#include "game/gameplay/monster/MonstersController.h"

namespace Vantor::Monster {

using namespace GamePlay;

Ecs::Entity MonsterSpawnerSystem::BaseSpawnMonster(Core::ECS::IEntityWriter& writer, int monsterIndex,
                                                   const Ecs::float3& position, int monsterLevel,
                                                   TypePrefab typeVfx, bool haveSkill, float percentScale,
                                                   float percentStatus) {
    PrefabComponent empty;
    if (!PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty)) return Ecs::Entity{};
    const MonsterData* data = nullptr;
    try {
        // The lookup throws for an index outside the table and also when there is no manager or
        // table. Both cases end as the null entity before anything is instantiated, so no
        // half-built creature is left in the writer.
        data = &MonstersController::GetMonsterData(monsterIndex);
    } catch (const std::out_of_range&) {
        Engine::Log::Error("BaseSpawnMonster: no monster data at index {}", monsterIndex);
        return Ecs::Entity{};
    }

    Ecs::Entity entity = writer.Instantiate(empty.Prefab);
    const StatusComponent status = data->GetStatusComponent(monsterLevel);
    const StatusComponent scaled = status * percentStatus;
    writer.AddComponent(entity, scaled);
    // Size comes from the unscaled status, so percentStatus has no effect here: Size 2 with
    // percentScale 1.5 and percentStatus 0.5 gives a scale of 3.
    writer.AddOrSetComponent(entity, Ecs::LocalTransform{position, Ecs::Math::Identity(),
                                                         status.CurrentStatus.Size * percentScale});
    writer.AddComponent(entity, TargetComponent{});
    writer.AddComponent(entity, TargetableComponent{Ecs::float3(0.0f), entity});
    writer.AddComponent(entity, MoveToTargetComponent{});
    writer.AddComponent(entity, AnimationComponent{});
    writer.AddComponent(entity, MonsterIndexComponent{monsterIndex});
    writer.AddComponent(entity, RendererComponent::Default());
    writer.AddComponent(entity, AttackComponent{});
    writer.AddComponent(entity, ActionStateComponent{});
    writer.AddComponent(entity, LevelComponent{monsterLevel});
    writer.AddBuffer<EffectBuffer>(entity);
    SkillHooks::AddSkillBuffer(writer, entity);

    PrefabComponent aura;
    if (typeVfx != TypePrefab::Empty && PrefabController::TryGetPrefabComponent(typeVfx, aura)) {
        Ecs::Entity child = writer.Instantiate(aura.Prefab);
        writer.AddOrSetComponent(child, Ecs::Parent{entity});
        writer.AddComponent(child, RendererComponent::Default());
    }

    if (haveSkill) {
        // Each grant sees the creature as it stands: scaled by percentStatus and with the grants before it.
        StatusComponent current = scaled;
        // With a deferred writer the entity is only a placeholder whose status cannot be read
        // back, so each grant returns the status that the next one starts from.
        for (const auto& skill : data->Skills)
            current = SkillHooks::IncreaseMonsterSkillLevel(writer, entity, skill.TypeSkill, skill.Level + 1,
                                                            current);
    }
    return entity;
}

Ecs::float3 MonsterSpawnerSystem::GetRandomSpawnPosition() {
    // Drawn in its own statement because C++ leaves the evaluation order of arguments open; this
    // fixes which draw picks the edge.
    const float r = Engine::Random::Value();
    return SpawnPositionOnEdge(r, Engine::Random::Value());
}

// With corners (-8, -5) and (8, 5), r = 0.6 and along = 0.25 give x = -4 and y = -2.5; r falls in
// the left quarter, so the result is (-9, -2.5, 0).
Ecs::float3 MonsterSpawnerSystem::SpawnPositionOnEdge(float r, float along) {
    const Ecs::float3 min = PositionScreenMin, max = PositionScreenMax;
    const float x = min.x + (max.x - min.x) * along, y = min.y + (max.y - min.y) * along;
    if (r < 0.25f) return {x, max.y + 1.0f, 0.0f};
    if (r < 0.5f) return {x, min.y - 1.0f, 0.0f};
    if (r < 0.75f) return {min.x - 1.0f, y, 0.0f};
    return {max.x + 1.0f, y, 0.0f};
}

void MonsterSpawnerSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _spawners = World().Query().All<MonsterSpawnerComponent>().Build();
}

void MonsterSpawnerSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    Core::ECS::EcbEntityWriter writer(ecb);
    _spawners.ForEach<MonsterSpawnerComponent>([&](Ecs::Entity spawner, MonsterSpawnerComponent& s) {
        // Tested before the timer, so a spawner goes on the update after its last emission, and
        // one with a maximum of 0 goes without emitting.
        if (s.CurrentSpawnCount >= s.MaxSpawnCount) {
            ecb.DestroyEntity(spawner);
            return;
        }
        s.Timer -= dt;
        if (s.Timer > 0.0f) return;
        // Set before the build, so a failed build is tried again after SpawnRate seconds, with the
        // count unchanged. The overshoot is dropped, and a spawner emits at most once per update.
        s.Timer = s.SpawnRate;
        Ecs::Entity monster = BaseSpawnMonster(writer, s.MonsterIndex, GetRandomSpawnPosition(),
                                               s.MonsterLevel, TypePrefab::MonsterAura, true, 1.0f, 1.0f);
        if (monster.IsNull()) return;
        ecb.AddComponent(monster, MonsterTagComponent{});
        ++s.CurrentSpawnCount;
        GamePlay::GamePlayController::AdjustQuantityMonsters(1);
        if (MonstersController::GetMonsterData(s.MonsterIndex).IsBoss) {
            ecb.AddComponent(monster, BossTagComponent{});
            GamePlay::GamePlayController::AdjustQuantityBosses(1);
        }
    });
    ecb.Playback();
}

}  // namespace Vantor::Monster
