#pragma once
// LightningSystem: lightning strikes. CreateLighting makes a strike carrying the caster's stats; each update
// every new strike hits the live creatures of its side within its radius once, at once in their live
// status, and is then given its death timer, so it only shows its visual until it is removed.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TypeCreature.h"
#include "game/gameplay/base/TypePrefab.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/gameplay/BattleTargets.h"
#include "game/gameplay/gameplay/EffectSpriteBatch.h"

namespace Vantor::GamePlay {

class LightningSystem : public Ecs::System {
public:
    // A strike of the template `typeLighting` at `position`, its visual scaled by `radius`, dealing the
    // caster's `statusComponent` with its current Damage times `percentDame`. Nothing without the template.
    static void CreateLighting(Core::ECS::IEntityWriter& writer, TypePrefab typeLighting, const Ecs::float3& position,
                               float radius, TypeCreature typeTarget, const StatusComponent& statusComponent,
                               float percentDame);

    // One instanced draw per strike template of the strikes in view.
    void Render(Engine::Renderer& renderer, int order);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _targetQuery, _strikes, _any, _visible;
    EffectSpriteBatch _batch;
    BattleTargets _targets;
};

}  // namespace Vantor::GamePlay
