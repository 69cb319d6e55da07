/*
 * Builds projectile entities and runs their flight and hits in two passes per update. The first
 * pass uses up the markers CreateArrow leaves on new arrows. The second snapshots the living
 * creatures of both sides, then moves projectiles in parallel against those read-only snapshots.
 * Worker threads record damage, healing, texts and removals in the command buffer, and these take
 * effect at the final playback; a projectile's own transform and hit buffer are written directly.
 */
#include "game/gameplay/projectile/ProjectileSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Random.h"
#include "engine/core/Random.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AttackSystem.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

namespace Vantor::Projectile {

using namespace GamePlay;
using Monster::AttackSystem;

namespace {

// Arrow art points along +Y; this turns it to face +X at angle 0.
constexpr float ARROW_ANGLE_OFFSET = -1.5707964f;
// Cell size handed to the grid. The grid only proposes candidates; the box test in tryHit decides
// each hit.
constexpr float TARGET_CELL = 2.0f;

bool IsFinite(float v) {
    return std::isfinite(v);
}

// Candidate indices of one projectile; each worker thread keeps its own list and its capacity.
std::vector<int>& CandidateScratch() {
    // One list per thread means workers need no lock, but a thread must finish with one
    // projectile's candidates before it searches for the next.
    thread_local std::vector<int> scratch;
    return scratch;
}

// The generator of one projectile in one update: from the update's seed and the projectile alone, so its
// draws do not depend on which thread runs it or on which other projectiles share its batch.
Ecs::Random ProjectileRandom(uint32_t seed, Ecs::Entity projectile) {
    return Ecs::Random::ForBatch(seed, int(projectile.Index));
}

}  // namespace

Ecs::Entity ProjectileSystem::CreateProjectile(Core::ECS::IEntityWriter& writer, const Ecs::float3& position,
                                               const Ecs::float3& direction, const Ecs::quaternion& rotation,
                                               float speed, Ecs::Entity entityOwner, TypeCreature typeTarget,
                                               TypePrefab typePrefab, float percentDame, float distanceLimit,
                                               bool isPiercing) {
    PrefabComponent prefab;
    // The lookup comes before the first write, so a missing template leaves nothing half built in
    // the writer.
    if (!PrefabController::TryGetPrefabComponent(typePrefab, prefab)) return Ecs::Entity{};
    Ecs::Entity e = writer.Instantiate(prefab.Prefab);
    const float s = prefab.Scale;
    // The initialiser follows the field order of ProjectileComponent, so reordering the fields
    // changes what lands where. A template scale of 0.5 gives half extents of 0.5, a hit box 1
    // unit wide.
    writer.AddComponent(e, ProjectileComponent{position, direction, speed, Ecs::float3(s), distanceLimit,
                                               typeTarget, isPiercing, entityOwner, percentDame});
    writer.AddOrSetComponent(e, Ecs::LocalTransform{position, rotation, s});
    writer.AddComponent(e, RendererComponent::Default());
    // Added to non-piercing projectiles too, because the _projectiles query requires the buffer
    // and would pass over an entity without it.
    writer.AddBuffer<ProjectileHitTargetBuffer>(e);
    return e;
}

Ecs::Entity ProjectileSystem::CreateArrow(Core::ECS::IEntityWriter& writer, const Ecs::float3& position,
                                          const Ecs::float3& direction, float speed, Ecs::Entity entityOwner,
                                          TypeCreature typeCreature, TypeCreature typeTarget,
                                          float percentDame, int monsterIndex, float distanceLimit,
                                          bool isPiercing) {
    // For direction (0, 1) atan2 gives pi/2 and the offset brings it to 0, so art that already
    // points along +Y stays unturned.
    const Ecs::quaternion rotation =
        Ecs::Math::RotateZ(std::atan2(direction.y, direction.x) + ARROW_ANGLE_OFFSET);
    Ecs::Entity e = CreateProjectile(writer, position, direction, rotation, speed, entityOwner, typeTarget,
                                     TypePrefab::Arrow, percentDame, distanceLimit, isPiercing);
    if (e.IsNull()) return e;
    // Both markers last until the sprite pass of OnUpdate reads and removes them.
    writer.AddComponent(e, ProjectileSpriteComponent{typeCreature});
    if (monsterIndex != -1) writer.AddComponent(e, MonsterIndexComponent{monsterIndex});
    return e;
}

// Builds the queries once. The creature queries leave out entities with DeadComponent, so the dead
// neither stop projectiles nor take damage.
void ProjectileSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _sprites = World().Query().All<ProjectileSpriteComponent, Ecs::LocalTransform>().Build();
    _monsters = World()
                    .Query()
                    .All<Ecs::LocalTransform, StatusComponent, MonsterTagComponent>()
                    .None<DeadComponent>()
                    .Build();
    _heroes = World()
                  .Query()
                  .All<Ecs::LocalTransform, StatusComponent, PlayerTagComponent>()
                  .None<DeadComponent>()
                  .Build();
    _projectiles =
        World().Query().All<ProjectileComponent, Ecs::LocalTransform, ProjectileHitTargetBuffer>().Build();
}

// Copies one side into arrays where index i means the same creature throughout, which tryHit
// relies on. Odd, MaxSize and the grid are refreshed only when indexed is true; the plain scan
// does not read them.
void ProjectileSystem::Side::Take(const Ecs::Query& query, bool indexed) {
    query.ToEntityArray(Entities);
    query.ToComponentArray(Transforms);
    query.ToComponentArray(Statuses);
    Odd.clear();
    MaxSize = 0.0f;
    if (!indexed) return;
    const int count = int(Entities.size());
    for (int i = 0; i < count; ++i) {
        const float size = Statuses[size_t(i)].CurrentStatus.Size;
        // A non-finite Size must not reach MaxSize, since an infinite one would make the search
        // reach infinite for every projectile.
        if (!IsFinite(size) || !Monster::CrowdGrid::IsFinite(Transforms[size_t(i)].Position))
            Odd.push_back(i);
        else
            MaxSize = std::max(MaxSize, size);
    }
    Grid.Build(count, TARGET_CELL, [&](int i) {
        // Odd creatures stay out of the grid (they are tested one by one).
        const float size = Statuses[size_t(i)].CurrentStatus.Size;
        // A creature with a finite position but a non-finite Size gets a NaN position here, so
        // both kinds of odd creature look the same to Build.
        return IsFinite(size) ? Transforms[size_t(i)].Position : Ecs::float3(NAN);
    });
}

// Dresses new arrows first, then snapshots both sides and flies the projectiles; each pass ends
// with its own playback.
void ProjectileSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    Ecs::EntityCommandBuffer& ecb = *_ecb;

    _sprites.ForEach<const ProjectileSpriteComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity e, const ProjectileSpriteComponent& sprite, Ecs::LocalTransform& transform) {
            if (sprite.TypeCreature == TypeCreature::Monster) {
                MonsterIndexComponent index;
                if (World().TryGetComponent(e, index)) {
                    try {
                        // Changes only the drawn scale; the hit box in ProjectileComponent.Size
                        // keeps the template's scale.
                        transform.Scale =
                            Monster::MonstersController::GetMonsterData(index.MonsterIndex).SizeArrow;
                    } catch (const std::out_of_range&) {
                        // An arrow of a kind the table lacks keeps the template's look.
                    }
                }
            }
            // Recorded rather than done at once, because removing components would restructure the
            // entities being iterated.
            ecb.RemoveComponent<ProjectileSpriteComponent>(e);
            ecb.RemoveComponent<MonsterIndexComponent>(e);
        });
    // Applies the removals now, so the buffer is free for the parallel recording below.
    ecb.Playback();

    const bool indexed = UseSpatialIndex;
    _monsterSide.Take(_monsters, indexed);
    _heroSide.Take(_heroes, indexed);
    // Drawn once before the threads start; each projectile derives its own generator from it.
    const uint32_t seed = uint32_t(Engine::Random::Range(1, 2147483647));
    auto writer = ecb.AsParallelWriter();
    auto statusLookup = World().Lookup<StatusComponent>();
    const Side& monsters = _monsterSide;
    const Side& heroes = _heroSide;

    _projectiles.ParallelForEach<const ProjectileComponent, Ecs::LocalTransform, ProjectileHitTargetBuffer>(
        [&](int batch, Ecs::Entity self, const ProjectileComponent& projectile,
            Ecs::LocalTransform& transform, Ecs::DynamicBuffer<ProjectileHitTargetBuffer> hits) {
            StatusComponent owner;
            // The test is for the owner's StatusComponent, so an owner that is dead but still has
            // one keeps its projectiles flying.
            if (!statusLookup.TryGet(projectile.EntityOwner, owner)) {
                writer.DestroyEntity(batch, self);
                return;
            }
            // Kept aside until the end: hits are tested at the arrival point, and the transform is
            // written only if the projectile survives. Speed 10 along a unit direction with dt
            // 0.02 gives a step of 0.2.
            const Ecs::float3 newPos = transform.Position + projectile.Direction * projectile.Speed * dt;
            const Side& side = projectile.TypeTarget == TypeCreature::Monster ? monsters : heroes;
            Ecs::Random random = ProjectileRandom(seed, self);

            // Returns true when the projectile is spent.
            auto tryHit = [&](int i) {
                const float z = side.Statuses[size_t(i)].CurrentStatus.Size;
                if (!AttackSystem::IsAABBOverlap(newPos, projectile.Size, side.Transforms[size_t(i)].Position,
                                                 Ecs::float3(z)))
                    return false;
                const Ecs::Entity target = side.Entities[size_t(i)];
                if (projectile.IsPiercing) {
                    // A piercing projectile can overlap the same creature for several updates; the
                    // buffer makes it count once. The check precedes the random draw, so repeats
                    // use up no numbers.
                    for (int k = 0; k < hits.Length(); ++k)
                        if (hits[k].Target == target) return false;
                    hits.Add({target});
                }
                const float r = random.NextFloat();
                const auto info = AttackSystem::GetFinalDame(
                    owner.CurrentStatus, side.Statuses[size_t(i)].CurrentStatus, projectile.PercentDame, r);
                // Starts from the snapshot copy because SetComponent replaces the whole component,
                // not just Hp.
                StatusComponent hit = side.Statuses[size_t(i)];
                hit.CurrentStatus.Hp -= info.Dame;
                writer.SetComponent(batch, target, hit);
                TextDameSystem::SpawnTextDame(writer, batch, side.Transforms[size_t(i)].Position, info);
                // Piercing projectiles leave here, so healing the owner and destroying the
                // projectile belong to the kind that stops. For that kind, LifeSteal 0.1 and
                // damage 50 heal 5 Hp.
                if (projectile.IsPiercing) return false;
                StatusComponent healed = owner;
                healed.CurrentStatus.Hp += owner.CurrentStatus.LifeSteal * info.Dame;
                writer.SetComponent(batch, projectile.EntityOwner, healed);
                writer.DestroyEntity(batch, self);
                return true;
            };

            if (indexed) {
                auto& candidates = CandidateScratch();
                // Farthest centre distance on x or y at which boxes can still touch: half extent
                // 0.3 and largest Size 1.2 give 1.5.
                const float reach = std::max(projectile.Size.x, projectile.Size.y) + side.MaxSize;
                side.Grid.Near(newPos, reach, candidates);
                if (!side.Odd.empty()) {
                    candidates.insert(candidates.end(), side.Odd.begin(), side.Odd.end());
                    // Odd indices were appended at the end; sorting restores snapshot order, which
                    // decides who is hit first and which random number each target gets.
                    std::sort(candidates.begin(), candidates.end());
                }
                for (int i : candidates)
                    if (tryHit(i)) return;
            } else {
                for (int i = 0; i < int(side.Entities.size()); ++i)
                    if (tryHit(i)) return;
            }
            const Ecs::float3 travelled = newPos - projectile.StartPosition;
            const float distance =
                std::sqrt(travelled.x * travelled.x + travelled.y * travelled.y + travelled.z * travelled.z);
            // Checked after the hits, so a projectile can still strike on the update that takes it
            // past its limit.
            if (distance > projectile.DistanceLimit)
                writer.DestroyEntity(batch, self);
            else
                transform.Position = newPos;
        });
    // Runs after the parallel loop has finished and applies what the workers recorded.
    ecb.Playback();
}

}  // namespace Vantor::Projectile
