#pragma once
// SkillLightningRandomSystem: the random lightning: when an owner's countdown runs out, Quantity strikes
// fall on as many distinct live monsters drawn at random (a hero-side caster), or all on the hero (a
// monster-side one). A cast without a target spends its countdown all the same.
#include <memory>
#include <vector>

#include "ecs/AlignedArray.h"
#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/Transform.h"

namespace Vantor::Skill {

class SkillLightningRandomSystem : public Ecs::System {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _monstersQuery;
    Ecs::AlignedArray<Ecs::LocalTransform> _monsters;
    std::vector<Ecs::float3> _positions;
};

}  // namespace Vantor::Skill
