#pragma once
// SkillPrisonSystem: jailers throw a spinning prison at the hero every Rate seconds; a prison that touches
// the hero snaps onto it and roots it, one that flies past its range stops and stays as a trap.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Skill {

class SkillPrisonSystem : public Ecs::System {
public:
    // Height above the hero's position where a caught prison sits.
    static constexpr float DELTA_Y = 0.2f;

    // The unit direction from `from` to `to`; a caster exactly on the hero throws along +x.
    static Ecs::float3 LaunchDirection(const Ecs::float3& from, const Ecs::float3& to);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _casters;
    Ecs::Query _prisons;
    Ecs::Query _heroes;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Skill
