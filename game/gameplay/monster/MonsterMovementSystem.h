#pragma once
// MonsterMovementSystem: once per frame, every monster aims at the nearest live member of the hero's side,
// every pet and the hero at the nearest live monster; then every walking creature steps toward its target
// while keeping apart from its neighbours, faces along its way, and every targetable entity publishes its
// new position for the next frame. Searches go through spatial grids that give the same choices, and the
// same sums in the same order, as scanning the snapshots entry by entry (UseSpatialIndex false does that).
#include <cmath>
#include <vector>

#include "ecs/AlignedArray.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/monster/CrowdGrid.h"

namespace Vantor::Monster {

class MonsterMovementSystem : public Ecs::System {
public:
    static constexpr float AVOIDANCE_RADIUS = 3.5f;  // world units
    static constexpr float AVOIDANCE_WEIGHT = 0.7f;
    static constexpr float AVOIDANCE_MIN_DISTANCE = 0.01f;  // closer neighbours are ignored

    // False: every search scans the whole snapshot (the reference form, kept for comparison).
    bool UseSpatialIndex = true;

    // One step of a walker at `position` toward `target` with its stats, over `dt` seconds; `neighbours(f)`
    // calls f(q) for every member position q of the monster snapshot, then of the ally snapshot, in order
    // (or for a subset in that order that holds every member within AVOIDANCE_RADIUS). Rotation is set only
    // when the walker moves.
    template <typename ForNeighbours>
    static void Step(Ecs::float3& position, Ecs::quaternion& rotation, const GamePlay::StatusInfo& status,
                     const Ecs::float3& target, float dt, ForNeighbours&& neighbours);
    // The same step with the separation summed by `separation(p, sum, count)`, called only when the walker
    // moves: it must leave in `sum` (zero on entry) the terms (p - q) / |p - q| of the neighbours added in
    // the order above, and their number in `count`.
    template <typename Separation>
    static void StepWith(Ecs::float3& position, Ecs::quaternion& rotation, const GamePlay::StatusInfo& status,
                         const Ecs::float3& target, float dt, Separation&& separation);
    // The separation of a walker at p over the members of `grid`: adds to `sum` the terms (p - q) / |p - q|
    // of its neighbours in index order, bit for bit as a scan over the grid's points adds them, and to
    // `count` their number. Keeps its lists per thread.
    static void SumSeparation(const CrowdGrid& grid, const Ecs::float3& p, Ecs::float3& sum, int& count);
    // Whether the member at q pushes a walker at p apart (within the radius, beyond the cut-off).
    static bool IsNeighbour(const Ecs::float3& p, const Ecs::float3& q) {
        const Ecs::float3 away = p - q;
        const float r = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
        return r < AVOIDANCE_RADIUS && r > AVOIDANCE_MIN_DISTANCE;
    }
    // The facing of a creature whose target lies `dx` away on x: right (identity) when dx > 0, else left.
    static Ecs::quaternion Facing(float dx);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _allyQuery, _monsterQuery;
    Ecs::Query _monsterSeekers, _petSeekers, _playerSeekers, _movers, _targetables;
    Ecs::AlignedArray<GamePlay::TargetableComponent> _allies, _monsters;
    CrowdGrid _allyGrid, _monsterGrid, _crowdGrid;
};

template <typename ForNeighbours>
void MonsterMovementSystem::Step(Ecs::float3& position, Ecs::quaternion& rotation,
                                 const GamePlay::StatusInfo& status, const Ecs::float3& target, float dt,
                                 ForNeighbours&& neighbours) {
    StepWith(position, rotation, status, target, dt, [&](const Ecs::float3& p, Ecs::float3& sum, int& count) {
        neighbours([&](const Ecs::float3& q) {
            if (!IsNeighbour(p, q)) return;
            const Ecs::float3 away = p - q;
            sum += away / std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
            ++count;
        });
    });
}

template <typename Separation>
void MonsterMovementSystem::StepWith(Ecs::float3& position, Ecs::quaternion& rotation,
                                     const GamePlay::StatusInfo& status, const Ecs::float3& target, float dt,
                                     Separation&& separation) {
    if (status.Hp <= 0.0f) return;
    const Ecs::float3 p = position;
    const Ecs::float3 d = target - p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist <= status.Range) return;
    // A walker on its target (only with a negative or unknown Range) keeps a zero heading.
    Ecs::float3 dir = dist > 0.0f ? d / dist : Ecs::float3(0.0f);
    Ecs::float3 sum(0.0f);
    int count = 0;
    separation(p, sum, count);
    if (count >= 1) {
        Ecs::float3 a = sum / float(count);
        const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        // Exactly opposed neighbours cancel out: no push rather than a heading of NaN.
        if (length > 0.0f) {
            a = a / length;
            dir = dir + AVOIDANCE_WEIGHT * a;
            const float dirLength = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
            if (dirLength > 0.0f) dir = dir / dirLength;
        }
    }
    position = p + dir * status.MoveSpeed * dt;
    rotation = Facing(d.x);
}

}  // namespace Vantor::Monster
