#pragma once
// SkillDanceOfBladeSystem: flying blades: damage zones that each fly to a random point within Range of where
// their owner stood when they picked it, then pick the next. They are rebuilt when the skill is granted or
// changes level, and removed once their owner is gone.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/Transform.h"
#include "game/gameplay/skill/BladeComponent.h"
#include "game/gameplay/skill/OrbitZones.h"

namespace Vantor::Skill {

class SkillDanceOfBladeSystem : public Ecs::System {
public:
    // One frame of a blade whose owner stands at `owner`: picks a point when it has none, stops for the
    // frame once the point is within this frame's step (and picks a new one next frame), else flies toward it
    // turned along its way.
    static void Fly(BladeComponent& blade, Ecs::LocalTransform& transform, const Ecs::float3& owner,
                    float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners, _zones;
    OrbitZones _rebuild;
};

}  // namespace Vantor::Skill
