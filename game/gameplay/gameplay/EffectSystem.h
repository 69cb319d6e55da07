#pragma once
// EffectSystem: runs every creature's timed effects each frame: attaches an entry's visual once, applies a
// stat change once and takes exactly that back when the entry ends, deals damage over time, counts
// durations down, removes finished entries and keeps IsRoot set while a Root entry is present.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

class EffectSystem : public Ecs::System {
public:
    // Moves the entry's stat in CurrentStatus by its amount (MaxStatus of the stat times Value when
    // IsPercent), backwards when `isReverse`. Throws std::out_of_range for an entry that is no stat change.
    static void ApplyEffectToStatus(const EffectBuffer& effect, StatusComponent& status, bool isReverse);
    // One frame of `dt` seconds over one creature's entries (the job's body).
    static void UpdateEffects(Ecs::DynamicBuffer<EffectBuffer> effects, StatusComponent& status, float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The update's command buffer, kept between updates so its storage is reused; empty between them.
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _visuals, _statuses;
};

}  // namespace Vantor::GamePlay
