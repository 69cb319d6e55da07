#pragma once
// SkillReactiveBlockSystem: a living owner of reactive block that is found hurt gets a blocking shield for
// the skill's Duration once, and loses the skill's component.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Skill {

class SkillReactiveBlockSystem : public Ecs::System {
public:
    // Health below max by this much or more counts as hurt.
    static constexpr float HURT_THRESHOLD = 0.1f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _owners;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Skill
