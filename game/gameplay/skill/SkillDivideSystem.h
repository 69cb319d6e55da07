#pragma once
// SkillDivideSystem: a dying divider splits, once, into QuantityDivide smaller and weaker copies of its kind
// and level, which never split again.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Skill {

class SkillDivideSystem : public Ecs::System {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _owners;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Skill
