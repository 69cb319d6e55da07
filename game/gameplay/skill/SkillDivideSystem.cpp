/*
 * Turns each dead divider into a group of spawned copies. The spawns and component changes are
 * recorded while the query is walked and take effect together at the playback that ends the
 * update.
 */
#include "game/gameplay/skill/SkillDivideSystem.h"

#include "ecs/Transform.h"
#include "engine/core/Random.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/skill/SkillDivideComponent.h"

namespace Vantor::Skill {

void SkillDivideSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    // DeadComponent in the filter keeps living dividers out, so the split waits for death.
    _owners = World()
                  .Query()
                  .All<SkillDivideComponent, GamePlay::StatusComponent, Ecs::LocalTransform,
                       GamePlay::DeadComponent, GamePlay::MonsterIndexComponent, GamePlay::LevelComponent>()
                  .Build();
}

void SkillDivideSystem::OnUpdate() {
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    // The writer records into the same buffer, so the changes to a copy below follow its spawn in
    // order.
    Core::ECS::EcbEntityWriter writer(ecb);
    _owners.ForEach<const SkillDivideComponent, const Ecs::LocalTransform,
                    const GamePlay::MonsterIndexComponent, const GamePlay::LevelComponent>(
        [&](Ecs::Entity owner, const SkillDivideComponent& skill, const Ecs::LocalTransform& t,
            const GamePlay::MonsterIndexComponent& index, const GamePlay::LevelComponent& level) {
            for (int i = 0; i < skill.QuantityDivide; ++i) {
                // Separate statements fix which draw is x and which is y; as constructor arguments
                // their order would be unspecified.
                const float u = Engine::Random::Value();
                const float v = Engine::Random::Value();
                const Ecs::Entity copy = Monster::MonsterSpawnerSystem::BaseSpawnMonster(
                    writer, index.MonsterIndex, t.Position + Ecs::float3(u, v, 0.0f), level.Level,
                    GamePlay::TypePrefab::MonsterAura, true, skill.PercentStatusEachClone,
                    skill.PercentStatusEachClone);
                // Without a spawned entity there is nothing to tag, and the monster count must not
                // rise.
                if (copy.IsNull()) continue;
                ecb.AddComponent(copy, GamePlay::MonsterTagComponent{});
                // Without this, a copy that received the skill from its kind would split in turn.
                ecb.RemoveComponent<SkillDivideComponent>(copy);
                // The count rises at once, before playback creates the copy.
                GamePlay::GamePlayController::AdjustQuantityMonsters(1);
            }
            // Taking the skill off drops the owner from the query; a body that remained would
            // otherwise split again next update.
            ecb.RemoveComponent<SkillDivideComponent>(owner);
        });
    ecb.Playback();
}

}  // namespace Vantor::Skill
