/*
 * Clears a match out of the world by collecting the entities that carry battle components and then
 * destroying them.
 */
#include "game/gameplay/gameplay/BattleLifetime.h"

#include "ecs/Query.h"
#include "game/gameplay/base/CoinComponent.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/monster/MonsterSpawnerComponent.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

namespace Vantor::GamePlay {

int BattleLifetime::DestroyBattleEntities(Ecs::World& world) {
    // One of these components is enough to match, so an entity that has lost its status but still
    // has a renderer is found too. A new kind of battle entity with none of them would survive the
    // match.
    auto query = world.Query()
                     .Any<StatusComponent, TargetableComponent, DeadComponent, RendererComponent,
                          Monster::MonsterSpawnerComponent, Projectile::ProjectileComponent, CoinComponent,
                          TextDameSpawnComponent>()
                     .Build();
    Ecs::AlignedArray<Ecs::Entity> entities;
    // Collected into an array first, because destroying entities while walking the query would
    // change what is being walked.
    query.ToEntityArray(entities);
    for (Ecs::Entity e : entities) world.DestroyEntity(e);
    return static_cast<int>(entities.size());
}

}  // namespace Vantor::GamePlay
