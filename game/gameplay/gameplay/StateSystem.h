#pragma once
// StateSystem: sets every creature's action state from its health and its distance to its target, turns
// the newly dead into corpses with a death timer and pays out their kills (coins, account experience, the
// match counters, the boss walls, the kill drive once per update), and destroys every entity whose death
// timer has run out together with its direct children.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/ActionState.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

class StateSystem : public Ecs::System {
public:
    // Below this distance to its target a creature out of range stands still.
    static constexpr float WALK_DISTANCE = 0.01f;

    // The state of a creature with `status` at `distance` from its target position.
    static ActionState GetActionState(const StatusComponent& status, float distance);
    // Destroys `entity` and those of its direct children that still exist, through `ecb`.
    static void DestroyWithChildren(Ecs::World& world, Ecs::EntityCommandBuffer& ecb, Ecs::Entity entity);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Pays out the kill of a monster-tagged creature; true when it counts as a kill.
    bool PayOut(Ecs::EntityCommandBuffer& ecb, Ecs::Entity creature, const Ecs::float3& position, int level);

    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _states, _deaths, _corpses;
};

}  // namespace Vantor::GamePlay
