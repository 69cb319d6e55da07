#pragma once
// SkillLightningBigSystem: the big lightning: when an owner's countdown runs out (subtract, test, fire,
// reset) one strike falls, on the densest cluster of live monsters for a hero-side caster, on the hero for
// a monster-side one. Dying owners keep casting.
#include <memory>

#include "ecs/AlignedArray.h"
#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/Transform.h"

namespace Vantor::Skill {

class SkillLightningBigSystem : public Ecs::System {
public:
    // The position of the live monster with the most other live monsters within `radius` (the first in
    // query order on a tie); a lone monster or a spread crowd still gives a monster's place. The world
    // origin only when no monster lives.
    Ecs::float3 GetClusterCenterWithMostMonsters(float radius);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _monstersQuery;
    Ecs::AlignedArray<Ecs::LocalTransform> _monsters;
};

}  // namespace Vantor::Skill
