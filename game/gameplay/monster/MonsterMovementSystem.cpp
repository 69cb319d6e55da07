#include "game/gameplay/monster/MonsterMovementSystem.h"

#include <algorithm>

#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"

namespace Vantor::Monster {

using namespace GamePlay;

namespace {

// Nearest candidates are rarely farther apart than this; smaller cells only add empty rings.
constexpr float TARGET_CELL = 2.0f;
// Squared distance beyond which a member surely lies outside the avoidance radius.
constexpr float FAR_NEIGHBOUR_SQ =
    MonsterMovementSystem::AVOIDANCE_RADIUS * MonsterMovementSystem::AVOIDANCE_RADIUS * 1.001f;

void WriteTarget(TargetComponent& target, const Ecs::AlignedArray<TargetableComponent>& candidates,
                 int found) {
    if (found < 0) {
        target = TargetComponent{};
        return;
    }
    target.TargetPosition = candidates[size_t(found)].TargetPosition;
    target.TargetEntity = candidates[size_t(found)].TargetEntity;
}

int NearestByScan(const Ecs::float3& p, const Ecs::AlignedArray<TargetableComponent>& candidates) {
    float best = FLT_MAX;
    int found = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const float d = CrowdGrid::DistanceSq(p, candidates[i].TargetPosition);
        if (d < best) {
            best = d;
            found = int(i);
        }
    }
    return found;
}

// Neighbour indices of one walker; each worker thread keeps its own list and its capacity.
std::vector<int>& NeighbourScratch() {
    thread_local std::vector<int> scratch;
    return scratch;
}

}  // namespace

Ecs::quaternion MonsterMovementSystem::Facing(float dx) {
    // The half turn about the vertical axis mirrors the sprite to face left.
    return dx > 0.0f ? Ecs::Math::Identity() : Ecs::Math::Quaternion(0.0f, 1.0f, 0.0f, -4.371139e-8f);
}

void MonsterMovementSystem::OnCreate() {
    _allyQuery = World()
                     .Query()
                     .All<TargetableComponent>()
                     .Any<PetTagComponent, PlayerTagComponent>()
                     .None<DeadComponent>()
                     .Build();
    _monsterQuery =
        World().Query().All<MonsterTagComponent, TargetableComponent>().None<DeadComponent>().Build();
    _monsterSeekers =
        World().Query().All<MonsterTagComponent, Ecs::LocalTransform, TargetComponent>().Build();
    _petSeekers = World().Query().All<PetTagComponent, Ecs::LocalTransform, TargetComponent>().Build();
    _playerSeekers = World().Query().All<PlayerTagComponent, Ecs::LocalTransform, TargetComponent>().Build();
    _movers = World()
                  .Query()
                  .All<StatusComponent, TargetComponent, MoveToTargetComponent, Ecs::LocalTransform>()
                  .Build();
    _targetables = World().Query().All<TargetableComponent, Ecs::LocalTransform>().Build();
}

void MonsterMovementSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    _allyQuery.ToComponentArray(_allies);
    _monsterQuery.ToComponentArray(_monsters);
    const auto& allies = _allies;
    const auto& monsters = _monsters;
    const int monsterCount = int(monsters.size());
    const bool indexed = UseSpatialIndex;
    if (indexed) {
        _allyGrid.Build(int(allies.size()), TARGET_CELL,
                        [&](int i) { return allies[size_t(i)].TargetPosition; });
        _monsterGrid.Build(monsterCount, TARGET_CELL,
                           [&](int i) { return monsters[size_t(i)].TargetPosition; });
        _crowdGrid.Build(monsterCount + int(allies.size()), AVOIDANCE_RADIUS, [&](int i) {
            return i < monsterCount ? monsters[size_t(i)].TargetPosition
                                    : allies[size_t(i - monsterCount)].TargetPosition;
        });
    }
    const CrowdGrid& allyGrid = _allyGrid;
    const CrowdGrid& monsterGrid = _monsterGrid;
    const CrowdGrid& crowdGrid = _crowdGrid;

    auto aimAt = [indexed](const Ecs::AlignedArray<TargetableComponent>& candidates, const CrowdGrid& grid) {
        return [&candidates, &grid, indexed](const Ecs::LocalTransform& transform, TargetComponent& target) {
            const int found =
                indexed ? grid.Nearest(transform.Position) : NearestByScan(transform.Position, candidates);
            WriteTarget(target, candidates, found);
        };
    };
    _monsterSeekers.ParallelForEach<const Ecs::LocalTransform, TargetComponent>(aimAt(allies, allyGrid));
    _petSeekers.ParallelForEach<const Ecs::LocalTransform, TargetComponent>(aimAt(monsters, monsterGrid));
    _playerSeekers.ParallelForEach<const Ecs::LocalTransform, TargetComponent>(aimAt(monsters, monsterGrid));

    _movers.ParallelForEach<const StatusComponent, const TargetComponent, Ecs::LocalTransform>(
        [&](const StatusComponent& status, const TargetComponent& target, Ecs::LocalTransform& transform) {
            if (indexed) {
                // Only the members that count, put back in snapshot order before they are summed.
                auto& near = NeighbourScratch();
                near.clear();
                const Ecs::float3 p = transform.Position;
                crowdGrid.ForEachNear(p, AVOIDANCE_RADIUS, [&](int i) {
                    const Ecs::float3& q = crowdGrid.Point(i);
                    // Clearly outside the radius: skip the exact test (the margin covers rounding).
                    if (CrowdGrid::DistanceSq(p, q) > FAR_NEIGHBOUR_SQ) return;
                    if (IsNeighbour(p, q)) near.push_back(i);
                });
                std::sort(near.begin(), near.end());
                Step(transform.Position, transform.Rotation, status.CurrentStatus, target.TargetPosition, dt,
                     [&](auto&& add) {
                         for (int i : near) add(crowdGrid.Point(i));
                     });
            } else {
                Step(transform.Position, transform.Rotation, status.CurrentStatus, target.TargetPosition, dt,
                     [&](auto&& add) {
                         for (const auto& m : monsters) add(m.TargetPosition);
                         for (const auto& a : allies) add(a.TargetPosition);
                     });
            }
        });

    _targetables.ParallelForEach<const Ecs::LocalTransform, TargetableComponent>(
        [](const Ecs::LocalTransform& transform, TargetableComponent& targetable) {
            targetable.TargetPosition = transform.Position;
        });
}

}  // namespace Vantor::Monster
