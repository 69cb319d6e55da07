#pragma once
// SkillSummonGolemSystem: keeps one golem of the pet side beside each owner of the summon-golem skill, built
// with a share of the owner's stats and reborn RespawnTime seconds after it is gone; a new level of the
// skill replaces the living golem.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Skill {

class SkillSummonGolemSystem : public Ecs::System {
public:
    // The golem's Range stat: it fights at contact.
    static constexpr float ATTACK_RANGE_GOLEM = 0.2f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _owners;
    Ecs::Query _golems;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Skill
