#pragma once
// RegenerationSystem: restores the health and mana of every living creature each frame from its current
// regeneration stats, capped at its maxima (a negative regeneration drains without a floor).
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

class RegenerationSystem : public Ecs::System {
public:
    // One frame of `dt` seconds for one creature; the dead (Hp 0 or below) are left alone.
    static void Regenerate(StatusComponent& status, float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ecs::Query _statuses;
};

}  // namespace Vantor::GamePlay
