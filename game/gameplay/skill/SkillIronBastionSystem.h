#pragma once
// SkillIronBastionSystem: every owner of iron bastion gives itself, each Rate seconds, timed defence and
// health regeneration at the cost of movement speed; it also counts down and removes IronBastionComponent
// entities.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/skill/IronBastionComponent.h"
#include "game/gameplay/skill/SkillIronBastionComponent.h"

namespace Vantor::Skill {

class SkillIronBastionSystem : public Ecs::System {
public:
    // Appends the three effects of one cast of `skill` for an owner of `status` to `effects`.
    static void Cast(const SkillIronBastionComponent& skill, const GamePlay::StatusComponent& status,
                     Ecs::DynamicBuffer<GamePlay::EffectBuffer>& effects);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _owners;
    Ecs::Query _timed;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Skill
