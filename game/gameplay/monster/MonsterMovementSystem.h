#pragma once
// MonsterMovementSystem: once per frame, every monster aims at the nearest live member of the hero's side,
// every pet and the hero at the nearest live monster; then every walking creature steps toward its target
// while keeping apart from its neighbours, faces along its way, and every targetable entity publishes its
// new position for the next frame. Searches go through spatial grids that give the same choices, and the
// same sums in the same order, as scanning the snapshots entry by entry (UseSpatialIndex false does that):
// the walkers are taken cell by cell, and the walkers of a cell share one list of the members around it.
#include <cmath>
#include <vector>

#include "ecs/AlignedArray.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/monster/CrowdGrid.h"
#include "game/gameplay/monster/CrowdSeparation.h"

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
    // the order above as CrowdSeparation deals them into its lanes, and their number in `count`.
    // `status` is anything with the StatusInfo fields Hp, Range and MoveSpeed.
    template <typename Status, typename Separation>
    static void StepWith(Ecs::float3& position, Ecs::quaternion& rotation, const Status& status,
                         const Ecs::float3& target, float dt, Separation&& separation);
    // The separation of a walker at p over the members of `grid`: leaves in `sum` the terms (p - q) / |p - q|
    // of its neighbours summed in index order through CrowdSeparation's lanes, bit for bit as a scan over
    // the grid's points sums them, and in `count` their number. Keeps its lists per thread.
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
    // What the step reads of a mover's status.
    struct Pace {
        float Hp, Range, MoveSpeed;
    };
    // A mover's values, gathered in query order for the walk cell by cell (so that the walk reads no
    // component), and where its position and facing go back to.
    struct Walker {
        Ecs::LocalTransform* Transform;
        Ecs::float3 Position, Target;
        Pace Status;
        int Cell;  // in the crowd grid; -1 when the walker's position is not finite
    };
    // A chunk of movers: its first mover's place among all movers and its columns.
    struct MoverChunk {
        int First;
        Ecs::LocalTransform* Transforms;
        const GamePlay::StatusComponent* Statuses;
        const GamePlay::TargetComponent* Targets;
    };
    // A worker's list of the members around the cell it last walked in.
    struct CellScratch {
        int Cell = -1;
        unsigned Update = 0;
        std::vector<CrowdGrid::Item> Around;
        CrowdGrid::MergeScratch Merge;
        CrowdSeparation::List List;
    };
    static void ListAround(const CrowdGrid& grid, int cell, int reach, CellScratch& scratch);
    void GatherWalkers();
    void Walk(float dt);

    Ecs::Query _allyQuery, _monsterQuery;
    Ecs::Query _monsterSeekers, _petSeekers, _playerSeekers, _movers, _targetables;
    Ecs::AlignedArray<GamePlay::TargetableComponent> _allies, _monsters;
    CrowdGrid _allyGrid, _monsterGrid, _crowdGrid;
    std::vector<MoverChunk> _moverChunks;
    std::vector<Walker> _walkers, _walkersByCell;
    std::vector<int> _cellStarts;
    std::vector<CellScratch> _cellScratch;  // by worker thread
    unsigned _update = 0;
    bool _fineCells = false;  // the next crowd grid has cells of half the usual width
};

template <typename ForNeighbours>
void MonsterMovementSystem::Step(Ecs::float3& position, Ecs::quaternion& rotation,
                                 const GamePlay::StatusInfo& status, const Ecs::float3& target, float dt,
                                 ForNeighbours&& neighbours) {
    StepWith(position, rotation, status, target, dt, [&](const Ecs::float3& p, Ecs::float3& sum, int& count) {
        CrowdSeparation::Sum lanes;
        neighbours([&](const Ecs::float3& q) {
            if (!IsNeighbour(p, q)) return;
            const Ecs::float3 away = p - q;
            lanes.Add(away / std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z));
        });
        sum = lanes.Total();
        count = lanes.Count;
    });
}

template <typename Status, typename Separation>
void MonsterMovementSystem::StepWith(Ecs::float3& position, Ecs::quaternion& rotation, const Status& status,
                                     const Ecs::float3& target, float dt, Separation&& separation) {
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
