#include "game/gameplay/monster/MonsterMovementSystem.h"

#include <algorithm>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One neighbour's push: its snapshot index and its term (p - q) / |p - q|.
struct Push {
    int Index;
    float X, Y, Z;
};

// A worker thread's scratch for the separation sums; the buffers keep their capacity between walkers.
struct SeparationScratch {
    std::vector<float> TermX, TermY, TermZ;
    std::vector<int> Kept;                  // per item of a row: 1 when it is a neighbour
    std::vector<Push> Pushes, Merged;       // the neighbours by cell, then merged into snapshot order
    std::vector<int> RunEnds, MergedEnds;  // where each cell's (or merged group's) pushes end

    void Reserve(size_t items) {
        if (TermX.size() >= items) return;
        TermX.resize(items);
        TermY.resize(items);
        TermZ.resize(items);
        Kept.resize(items);
    }
};

SeparationScratch& Scratch() {
    thread_local SeparationScratch scratch;
    return scratch;
}

// The push terms of n members at (x[k], y[k], z[k]) on a walker at p, with kept[k] telling whether the
// member is a neighbour; the operations are those of IsNeighbour and of the scan's sum, four members at a
// time where the processor has the lanes (square root and division round the same in every lane).
void PushTerms(const Ecs::float3& p, const float* x, const float* y, const float* z, int n, float* tx,
               float* ty, float* tz, int* kept) {
    constexpr float radius = MonsterMovementSystem::AVOIDANCE_RADIUS;
    constexpr float minDistance = MonsterMovementSystem::AVOIDANCE_MIN_DISTANCE;
    int k = 0;
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), pz = _mm_set1_ps(p.z);
    const __m128 outer = _mm_set1_ps(radius), inner = _mm_set1_ps(minDistance), one = _mm_set1_ps(1.0f);
    for (; k + 4 <= n; k += 4) {
        const __m128 ax = _mm_sub_ps(px, _mm_loadu_ps(x + k));
        const __m128 ay = _mm_sub_ps(py, _mm_loadu_ps(y + k));
        const __m128 az = _mm_sub_ps(pz, _mm_loadu_ps(z + k));
        const __m128 r = _mm_sqrt_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, ax), _mm_mul_ps(ay, ay)), _mm_mul_ps(az, az)));
        const __m128 in = _mm_and_ps(_mm_cmplt_ps(r, outer), _mm_cmpgt_ps(r, inner));
        // Members that do not count divide by one, so no lane divides by zero.
        const __m128 divisor = _mm_or_ps(_mm_and_ps(in, r), _mm_andnot_ps(in, one));
        _mm_storeu_ps(tx + k, _mm_div_ps(ax, divisor));
        _mm_storeu_ps(ty + k, _mm_div_ps(ay, divisor));
        _mm_storeu_ps(tz + k, _mm_div_ps(az, divisor));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(kept + k), _mm_srli_epi32(_mm_castps_si128(in), 31));
    }
#endif
    for (; k < n; ++k) {
        const float ax = p.x - x[k], ay = p.y - y[k], az = p.z - z[k];
        const float r = std::sqrt(ax * ax + ay * ay + az * az);
        const bool in = r < radius && r > minDistance;
        const float divisor = in ? r : 1.0f;
        tx[k] = ax / divisor;
        ty[k] = ay / divisor;
        tz[k] = az / divisor;
        kept[k] = in ? 1 : 0;
    }
}

// Merges neighbouring pairs of sorted runs of `from` (ending at `ends`) into `to`, halving the runs.
void MergeRuns(const std::vector<Push>& from, const std::vector<int>& ends, std::vector<Push>& to,
               std::vector<int>& toEnds) {
    toEnds.clear();
    int begin = 0;
    for (size_t r = 0; r < ends.size(); r += 2) {
        if (r + 1 == ends.size()) {
            std::copy(from.begin() + begin, from.begin() + ends[r], to.begin() + begin);
            toEnds.push_back(ends[r]);
            break;
        }
        const Push* a = from.data() + begin;
        const Push* aEnd = from.data() + ends[r];
        const Push* b = aEnd;
        const Push* bEnd = from.data() + ends[r + 1];
        Push* out = to.data() + begin;
        while (a != aEnd && b != bEnd) {
            const bool takeB = b->Index < a->Index;
            *out++ = takeB ? *b : *a;
            b += takeB;
            a += !takeB;
        }
        out = std::copy(a, aEnd, out);
        std::copy(b, bEnd, out);
        toEnds.push_back(ends[r + 1]);
        begin = ends[r + 1];
    }
}


}  // namespace

// Each cell holds its members in snapshot order, so the cells' lists of neighbours
// are merged rather than sorted.
void MonsterMovementSystem::SumSeparation(const CrowdGrid& grid, const Ecs::float3& p, Ecs::float3& sum,
                                          int& count) {
    SeparationScratch& s = Scratch();
    s.RunEnds.clear();
    int used = 0;
    grid.ForEachRowNear(p, MonsterMovementSystem::AVOIDANCE_RADIUS, [&](int begin, std::span<const int> ends) {
        const int n = ends.back() - begin;
        s.Reserve(size_t(n));
        PushTerms(p, grid.ItemX() + begin, grid.ItemY() + begin, grid.ItemZ() + begin, n, s.TermX.data(),
                  s.TermY.data(), s.TermZ.data(), s.Kept.data());
        if (s.Pushes.size() < size_t(used + n)) s.Pushes.resize(size_t(used + n));
        Push* out = s.Pushes.data();
        int k = begin;
        for (const int end : ends) {
            for (; k < end; ++k) {
                const int j = k - begin;
                out[used] = Push{grid.ItemIndex(k), s.TermX[size_t(j)], s.TermY[size_t(j)], s.TermZ[size_t(j)]};
                used += s.Kept[size_t(j)];
            }
            if (s.RunEnds.empty() ? used > 0 : used > s.RunEnds.back()) s.RunEnds.push_back(used);
        }
    });
    if (used == 0) return;
    if (s.Merged.size() < size_t(used)) s.Merged.resize(s.Pushes.size());
    std::vector<Push>* from = &s.Pushes;
    std::vector<Push>* to = &s.Merged;
    std::vector<int>* ends = &s.RunEnds;
    std::vector<int>* toEnds = &s.MergedEnds;
    while (ends->size() > 1) {
        MergeRuns(*from, *ends, *to, *toEnds);
        std::swap(from, to);
        std::swap(ends, toEnds);
    }
    for (int i = 0; i < used; ++i) {
        const Push& push = (*from)[size_t(i)];
        sum += Ecs::float3(push.X, push.Y, push.Z);
    }
    count = used;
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
                StepWith(transform.Position, transform.Rotation, status.CurrentStatus, target.TargetPosition,
                         dt, [&](const Ecs::float3& p, Ecs::float3& sum, int& count) {
                             SumSeparation(crowdGrid, p, sum, count);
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
