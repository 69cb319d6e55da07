#pragma once
// ProjectileSystem: creates projectiles and arrows, and every frame dresses new arrows, flies every
// projectile in a straight line, hits creatures of its target side by box overlap through the damage
// formula, applies life steal and ends projectiles at their first hit (unless piercing), past their
// distance limit or when their owner is gone. Hit searches go through a spatial grid that picks the same
// creatures in the same order as scanning the snapshot (UseSpatialIndex false does that).
#include <vector>

#include <memory>
#include "ecs/AlignedArray.h"

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/Transform.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TypeCreature.h"
#include "game/gameplay/base/TypePrefab.h"
#include "game/gameplay/monster/CrowdGrid.h"

namespace Vantor::Projectile {

class ProjectileSystem : public Ecs::System {
public:
    // False: every projectile tests every creature of its side (the reference form, kept for comparison).
    bool UseSpatialIndex = true;

    // A projectile of template `typePrefab` at `position`, its hit box and scale the template's scale.
    // The null entity (and nothing made) without the template.
    static Ecs::Entity CreateProjectile(Core::ECS::IEntityWriter& writer, const Ecs::float3& position,
                                        const Ecs::float3& direction, const Ecs::quaternion& rotation,
                                        float speed, Ecs::Entity entityOwner,
                                        GamePlay::TypeCreature typeTarget, GamePlay::TypePrefab typePrefab,
                                        float percentDame, float distanceLimit, bool isPiercing);
    // An arrow turned along `direction`, dressed as `typeCreature`'s arrow (a monster's needs its
    // `monsterIndex`; -1 for none).
    static Ecs::Entity CreateArrow(Core::ECS::IEntityWriter& writer, const Ecs::float3& position,
                                   const Ecs::float3& direction, float speed, Ecs::Entity entityOwner,
                                   GamePlay::TypeCreature typeCreature, GamePlay::TypeCreature typeTarget,
                                   float percentDame, int monsterIndex, float distanceLimit, bool isPiercing);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The update's command buffer, kept between updates so its storage is reused; empty between them.
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    // One side's live creatures, index-aligned, with a grid over their positions.
    struct Side {
        Ecs::AlignedArray<Ecs::Entity> Entities;
        Ecs::AlignedArray<Ecs::LocalTransform> Transforms;
        Ecs::AlignedArray<GamePlay::StatusComponent> Statuses;
        Monster::CrowdGrid Grid;
        std::vector<int> Odd;  // creatures whose position or Size is not finite: always tested
        float MaxSize = 0.0f;  // largest finite Size stat
        void Take(const Ecs::Query& query, bool indexed);
    };

    Ecs::Query _sprites, _monsters, _heroes, _projectiles;
    Side _monsterSide, _heroSide;
};

}  // namespace Vantor::Projectile
