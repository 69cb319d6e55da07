#include "game/gameplay/monster/MonsterMovementSystem.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>

#include <algorithm>

#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"

namespace Vantor::Monster {

using namespace GamePlay;

namespace {

// Nearest candidates are rarely farther apart than this; smaller cells only add empty rings.
constexpr float TARGET_CELL = 2.0f;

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

// Crowd cells a hair wider than the avoidance radius (or than half of it), so that the 3 x 3 (5 x 5) cells
// round a walker's cell always hold every member within the radius. Half cells hold a third fewer members
// beyond the radius but cost more merging, which pays only where many walkers share a cell: in an even
// crowd (a few walkers per cell) they made the walk 1.7x as slow, in a packed one 13 % faster. The walk
// takes the half cells once a walker has this many cellmates on average (counting itself), and goes back
// below the second figure (about the same density in quarter-sized cells, less a margin against flapping).
constexpr float CROWD_CELL = MonsterMovementSystem::AVOIDANCE_RADIUS * (1.0f + 4.0e-6f);
constexpr double FINE_CELLS_FROM = 24.0, FINE_CELLS_UNTIL = 3.0;
// Fewest walkers a task of the walk takes on; walkers of a packed cell cost thousands of pushes each.
constexpr size_t WALKER_GRAIN = 8;
// A list round a cell holding this share of the crowd (one in so many) marks a packed crowd.
constexpr int PACKED_SHARE = 8;
// Fewest movers a task of the gathering takes on.
constexpr size_t GATHER_GRAIN = 512;

}  // namespace

void MonsterMovementSystem::ListAround(const CrowdGrid& grid, int cell, int reach, CellScratch& scratch) {
    scratch.Cell = cell;
    grid.AroundCell(cell, reach, scratch.Around, scratch.Merge);
    CrowdSeparation::List& list = scratch.List;
    list.Clear();
    for (const CrowdGrid::Item& item : scratch.Around) list.Push(Ecs::float3(item.X, item.Y, item.Z));
    list.Pad();
}

void MonsterMovementSystem::SumSeparation(const CrowdGrid& grid, const Ecs::float3& p, Ecs::float3& sum,
                                          int& count) {
    const int cell = grid.CellIndexOf(p);
    if (cell < 0) return;
    thread_local CellScratch scratch;
    ListAround(grid, cell, grid.ReachInCells(AVOIDANCE_RADIUS), scratch);
    CrowdSeparation::Accumulate(p, scratch.List, sum, count);
}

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
        tbb::parallel_invoke(
            [&] {
                _allyGrid.Build(int(allies.size()), TARGET_CELL,
                                [&](int i) { return allies[size_t(i)].TargetPosition; });
            },
            [&] {
                _monsterGrid.Build(monsterCount, TARGET_CELL,
                                   [&](int i) { return monsters[size_t(i)].TargetPosition; });
            },
            [&] {
                _crowdGrid.Build(
                    monsterCount + int(allies.size()), _fineCells ? CROWD_CELL / 2 : CROWD_CELL, [&](int i) {
                        return i < monsterCount ? monsters[size_t(i)].TargetPosition
                                                : allies[size_t(i - monsterCount)].TargetPosition;
                    });
            });
    }
    const CrowdGrid& allyGrid = _allyGrid;
    const CrowdGrid& monsterGrid = _monsterGrid;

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

    if (indexed) {
        GatherWalkers();
        Walk(dt);
    } else {
        _movers.ParallelForEach<const StatusComponent, const TargetComponent, Ecs::LocalTransform>(
            [&](const StatusComponent& status, const TargetComponent& target,
                Ecs::LocalTransform& transform) {
                Step(transform.Position, transform.Rotation, status.CurrentStatus, target.TargetPosition, dt,
                     [&](auto&& add) {
                         for (const auto& m : monsters) add(m.TargetPosition);
                         for (const auto& a : allies) add(a.TargetPosition);
                     });
            });
    }

    _targetables.ParallelForEach<const Ecs::LocalTransform, TargetableComponent>(
        [](const Ecs::LocalTransform& transform, TargetableComponent& targetable) {
            targetable.TargetPosition = transform.Position;
        });
}

// The movers in query order, then counted into the crowd grid's cells (the last bucket for walkers that
// are nowhere), and each thread's list reserved for the most members any occupied cell has around it.
void MonsterMovementSystem::GatherWalkers() {
    _moverChunks.clear();
    int movers = 0;
    _movers.ForEachChunk([&](Ecs::ChunkView& chunk) {
        _moverChunks.push_back(MoverChunk{movers, chunk.Components<Ecs::LocalTransform>().data(),
                                          chunk.Components<const StatusComponent>().data(),
                                          chunk.Components<const TargetComponent>().data()});
        movers += chunk.Count();
    });
    _walkers.resize(size_t(movers));
    const CrowdGrid& grid = _crowdGrid;
    tbb::parallel_for(
        tbb::blocked_range<int>(0, movers, GATHER_GRAIN), [&](const tbb::blocked_range<int>& r) {
            // The chunk of the range's first mover, then the chunks after it.
            size_t c =
                size_t(std::upper_bound(_moverChunks.begin(), _moverChunks.end(), r.begin(),
                                        [](int i, const MoverChunk& chunk) { return i < chunk.First; }) -
                       _moverChunks.begin()) -
                1;
            for (int i = r.begin(); i != r.end(); ++i) {
                while (c + 1 < _moverChunks.size() && _moverChunks[c + 1].First <= i) ++c;
                const MoverChunk& chunk = _moverChunks[c];
                const size_t row = size_t(i - chunk.First);
                const StatusInfo& status = chunk.Statuses[row].CurrentStatus;
                const Ecs::float3& p = chunk.Transforms[row].Position;
                _walkers[size_t(i)] =
                    Walker{&chunk.Transforms[row], p, chunk.Targets[row].TargetPosition,
                           Pace{status.Hp, status.Range, status.MoveSpeed}, grid.CellIndexOf(p)};
            }
        });
    const int cells = _crowdGrid.CellCount();
    _cellStarts.resize(size_t(cells) + 2);  // as in the grid: resized, so that it grows geometrically
    std::fill(_cellStarts.begin(), _cellStarts.end(), 0);
    for (const Walker& w : _walkers) ++_cellStarts[size_t(w.Cell < 0 ? cells : w.Cell) + 1];
    const int reach = _crowdGrid.ReachInCells(AVOIDANCE_RADIUS);
    int longest = 0, runs = 0;
    for (int c = 0; c < cells; ++c)
        if (_cellStarts[size_t(c) + 1] > 0) longest = std::max(longest, _crowdGrid.CountAround(c, reach));
    if (!_walkers.empty()) runs = (2 * reach + 1) * (2 * reach + 1);
    double cellmates = 0;
    for (int c = 0; c < cells; ++c)
        cellmates += double(_cellStarts[size_t(c) + 1]) * _cellStarts[size_t(c) + 1];
    if (movers > 0) cellmates /= double(movers);
    _fineCells = cellmates >= (_fineCells ? FINE_CELLS_UNTIL : FINE_CELLS_FROM);
    for (size_t c = 0; c <= size_t(cells); ++c) _cellStarts[c + 1] += _cellStarts[c];
    _walkersByCell.resize(_walkers.size());
    for (const Walker& w : _walkers)
        _walkersByCell[size_t(_cellStarts[size_t(w.Cell < 0 ? cells : w.Cell)]++)] = w;

    // Each thread's lists hold twice the longest list round a cell, or the whole crowd once it is packed (a
    // list holds an eighth of it), so that a packed crowd that has stopped growing never outgrows them; they
    // grow at least twofold, so that a crowd growing or packing in outgrows them seldom.
    const int members = _crowdGrid.Count();
    const bool packed = longest * PACKED_SHARE >= members;
    const size_t need = size_t(packed ? members : longest);
    _cellScratch.resize(size_t(tbb::this_task_arena::max_concurrency()));
    for (CellScratch& s : _cellScratch) {
        if (s.Around.capacity() < need) {
            const size_t room = std::max(packed ? need : 2 * need, 2 * s.Around.capacity());
            s.Around.reserve(room);
            s.Merge.Other.reserve(room);
            s.List.Reserve(int(room));
        }
        s.Merge.Ends.reserve(size_t(runs));
        s.Merge.OtherEnds.reserve(size_t(runs));
    }
}

// Walkers of the same cell follow one another, so a worker lists the members around a cell once for the
// run of its walkers it takes on.
void MonsterMovementSystem::Walk(float dt) {
    const unsigned update = ++_update;
    const int reach = _crowdGrid.ReachInCells(AVOIDANCE_RADIUS);
    const CrowdGrid& grid = _crowdGrid;
    tbb::parallel_for(tbb::blocked_range<size_t>(0, _walkersByCell.size(), WALKER_GRAIN),
                      [&](const tbb::blocked_range<size_t>& r) {
                          thread_local CellScratch spare;  // a thread the arena did not count (none expected)
                          const int thread = tbb::this_task_arena::current_thread_index();
                          CellScratch& s = thread >= 0 && size_t(thread) < _cellScratch.size()
                                               ? _cellScratch[size_t(thread)]
                                               : spare;
                          for (size_t i = r.begin(); i != r.end(); ++i) {
                              const Walker& w = _walkersByCell[i];
                              Ecs::float3 position = w.Position;
                              Ecs::quaternion rotation;
                              bool walks = false;
                              StepWith(position, rotation, w.Status, w.Target, dt,
                                       [&](const Ecs::float3& p, Ecs::float3& sum, int& count) {
                                           walks = true;
                                           if (w.Cell < 0) return;
                                           if (s.Cell != w.Cell || s.Update != update) {
                                               ListAround(grid, w.Cell, reach, s);
                                               s.Update = update;
                                           }
                                           CrowdSeparation::Accumulate(p, s.List, sum, count);
                                       });
                              if (!walks) continue;
                              w.Transform->Position = position;
                              w.Transform->Rotation = rotation;
                          }
                      });
}

}  // namespace Vantor::Monster
