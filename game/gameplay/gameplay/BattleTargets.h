#pragma once
// BattleTargets: the live creatures that lightning strikes and damage zones can hit, listed once per update
// with their position and side, and the hit itself: the damage formula on the target's live stats, the
// health taken at once from its live status (so hits of one update add up) and a damage number.
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/World.h"
#include "game/gameplay/base/StatusInfo.h"
#include "game/gameplay/base/TypeCreature.h"
#include "game/gameplay/monster/DameInfo.h"

namespace Vantor::GamePlay {

class BattleTargets {
public:
    struct Target {
        Ecs::Entity Entity;
        Ecs::float3 Position;
        TypeCreature Side = TypeCreature::None;  // from its monster, player or pet tag
    };

    // The possible targets: position, status, no death timer.
    static Ecs::Query BuildQuery(Ecs::World& world);
    // Refills the list from `query` (storage kept between updates).
    void Take(Ecs::World& world, const Ecs::Query& query);
    const std::vector<Target>& Targets() const { return _targets; }

    // The side tag's side of `e`: Monster, Player or Pet, None without a tag.
    static TypeCreature SideOf(const Ecs::World& world, Ecs::Entity e);
    // The hit of `attack` × `percentDame` on `target`'s live status: its Hp lowered at once, a damage number
    // recorded in `ecb` at `position`.
    static Monster::DameInfo Hit(Ecs::World& world, Ecs::EntityCommandBuffer& ecb, const StatusInfo& attack,
                                 float percentDame, const Target& target);

private:
    std::vector<Target> _targets;
};

}  // namespace Vantor::GamePlay
