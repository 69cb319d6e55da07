#pragma once
// SkillMultiDirectionArrowSystem: the ring volley: each owner of the skill, hero or monster (dying ones
// too), fires QuantityArrow arrows spread evenly around it from the +X axis whenever its countdown runs out,
// then waits Rate seconds again.
#include <memory>
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Skill {

class SkillMultiDirectionArrowSystem : public Ecs::System {
public:
    static constexpr float DISTANCE_LIMIT = 20.0f;

    // The directions of a ring of `quantity` arrows, the first along +X (none for quantity < 1).
    static void RingDirections(int quantity, std::vector<Ecs::float3>& out);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _owners;
    std::vector<Ecs::float3> _directions;
};

}  // namespace Vantor::Skill
