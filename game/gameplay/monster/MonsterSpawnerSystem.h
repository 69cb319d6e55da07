#pragma once
// MonsterSpawnerSystem: counts every spawner entity down and emits its creatures one at a time just
// outside an edge of the screen. BaseSpawnMonster is the one builder of every creature's entity (wave
// monsters, bosses, clones, pets, the golem).
#include <memory>
#include "ecs/Entity.h"
#include "ecs/Math.h"

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::Monster {

class MonsterSpawnerSystem : public Ecs::System {
public:
    // World corners of the camera view (lower left, upper right); the hero's controller writes them.
    static inline Ecs::float3 PositionScreenMin{0.0f};
    static inline Ecs::float3 PositionScreenMax{0.0f};

    // Builds a creature of kind `monsterIndex` at `position` through `writer`: stats of its level times
    // `percentStatus`, scale = its Size stat times `percentScale`, the aura of `typeVfx` as a child, and,
    // with `haveSkill`, the skills of its kind. Returns the entity (a placeholder with a deferred writer),
    // or the null entity when the Empty template is not available or the kind is not in the table.
    static Ecs::Entity BaseSpawnMonster(Core::ECS::IEntityWriter& writer, int monsterIndex,
                                        const Ecs::float3& position, int monsterLevel,
                                        GamePlay::TypePrefab typeVfx, bool haveSkill, float percentScale,
                                        float percentStatus);
    // A point 1 unit outside a random edge of the screen rectangle, z 0.
    static Ecs::float3 GetRandomSpawnPosition();
    // The point for the draws `r` (which edge: top below 0.25, bottom below 0.5, left below 0.75, else
    // right) and `along` (0..1 along that edge, from its lower or left end).
    static Ecs::float3 SpawnPositionOnEdge(float r, float along);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The update's command buffer, kept between updates so its storage is reused; empty between them.
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _spawners;
};

}  // namespace Vantor::Monster
