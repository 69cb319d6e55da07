#pragma once
// AoeZoneSystem: ticks the damage zones. A zone whose cooldown has run out starts it again and hits every live
// creature of its side within its reach with its owner's current stats, at once in their live status, and
// gives each creature it reaches its effects once in its life. A tick whose owner is gone or has no status
// does nothing.
#include <memory>
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/gameplay/BattleTargets.h"
#include "game/gameplay/gameplay/EffectSpriteBatch.h"

namespace Vantor::GamePlay {

class AoeZoneSystem : public Ecs::System {
public:
    // How far a zone of `radius` reaches from its position.
    static float Reach(float radius) { return radius * 0.5f + 0.5f; }

    // One instanced draw per zone template of the zones in view.
    void Render(Engine::Renderer& renderer, int order);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _targetQuery, _zones, _visible;
    EffectSpriteBatch _batch;
    BattleTargets _targets;
    std::vector<EffectBuffer> _effects;  // the ticking zone's effects
};

}  // namespace Vantor::GamePlay
