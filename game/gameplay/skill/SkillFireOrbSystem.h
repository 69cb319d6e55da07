#pragma once
// SkillFireOrbSystem: fire orbs: damage zones kept circling their owner, evenly spaced, on the world's one
// clock. They are rebuilt when the skill is granted or changes level, and removed once their owner is gone.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/skill/FireOrbComponent.h"
#include "game/gameplay/skill/OrbitZones.h"

namespace Vantor::Skill {

class SkillFireOrbSystem : public Ecs::System {
public:
    // The orb's offset from its owner at elapsed time `t` seconds.
    static Ecs::float3 GetOrbitPosition(const FireOrbComponent& orb, float t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _zones;
    OrbitZones _rebuild;
};

}  // namespace Vantor::Skill
