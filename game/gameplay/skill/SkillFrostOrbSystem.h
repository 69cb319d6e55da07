#pragma once
// SkillFrostOrbSystem: frost orbs: when an owner's countdown has run out it starts again from Rate and the
// owner fires Quantity piercing orbs, each toward a live monster drawn at random (several may pick the same
// one), always against the monster side.
#include <memory>

#include "ecs/AlignedArray.h"
#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/Transform.h"

namespace Vantor::Skill {

class SkillFrostOrbSystem : public Ecs::System {
public:
    // The unit direction from `from` to `to`; straight up (0, 0, 1) when they are (nearly) the same point
    // or the distance is not finite.
    static Ecs::float3 Aim(const Ecs::float3& from, const Ecs::float3& to);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _monsterQuery;
    Ecs::AlignedArray<Ecs::LocalTransform> _monsters;
};

}  // namespace Vantor::Skill
