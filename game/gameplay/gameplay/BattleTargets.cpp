/*
 * Take copies the entity, position and side of each creature the query finds into a list, and Hit
 * later works on one of those copies. Position and side are thus as old as the last Take, while
 * the status is fetched again for every hit.
 */
#include "game/gameplay/gameplay/BattleTargets.h"

#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AttackSystem.h"

namespace Vantor::GamePlay {

Ecs::Query BattleTargets::BuildQuery(Ecs::World& world) {
    return world.Query().All<Ecs::LocalTransform, StatusComponent>().None<DeadComponent>().Build();
}

TypeCreature BattleTargets::SideOf(const Ecs::World& world, Ecs::Entity e) {
    // The tags are tested in this order, so an entity that carries several counts as the first one
    // found.
    if (world.HasComponent<MonsterTagComponent>(e)) return TypeCreature::Monster;
    if (world.HasComponent<PlayerTagComponent>(e)) return TypeCreature::Player;
    if (world.HasComponent<PetTagComponent>(e)) return TypeCreature::Pet;
    return TypeCreature::None;
}

void BattleTargets::Take(Ecs::World& world, const Ecs::Query& query) {
    _targets.clear();
    query.ForEach<const Ecs::LocalTransform>([&](Ecs::Entity e, const Ecs::LocalTransform& t) {
        _targets.push_back({e, t.Position, SideOf(world, e)});
    });
}

Monster::DameInfo BattleTargets::Hit(Ecs::World& world, Ecs::EntityCommandBuffer& ecb, const StatusInfo& attack,
                                     float percentDame, const Target& target) {
    // Bound by reference, so the subtraction below reaches the stored component and the next hit's
    // formula already sees it.
    StatusComponent& status = world.GetComponent<StatusComponent>(target.Entity);
    const Monster::DameInfo info = Monster::AttackSystem::GetFinalDame(attack, status.CurrentStatus, percentDame);
    // Hp is not held at zero here: 5 Hp hit for 8 leaves -3, and the target stays in the list
    // until the next Take.
    status.CurrentStatus.Hp -= info.Dame;
    TextDameSystem::SpawnTextDame(ecb, target.Position, info);
    return info;
}

}  // namespace Vantor::GamePlay
