#pragma once
// SkillPoisonZoneSystem: poison zones: when an owner's countdown has run out it starts again from Rate and
// Quantity timed damage zones fall at random spots within Range of the owner, each giving a slow and a poison
// once to every creature it reaches. Every zone is removed once its time is up, whether or not anyone still
// owns the skill.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/skill/SkillPoisonZoneComponent.h"

namespace Vantor::Skill {

class SkillPoisonZoneSystem : public Ecs::System {
public:
    // The slow a zone of `skill` gives: the maximum move speed lowered by PercentSlow.
    static GamePlay::EffectBuffer SlowEffect(const SkillPoisonZoneComponent& skill);
    // The poison a zone of `skill` gives: PercentHpPoisonDame of the maximum Hp taken per second.
    static GamePlay::EffectBuffer PoisonEffect(const SkillPoisonZoneComponent& skill);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _zones;
};

}  // namespace Vantor::Skill
