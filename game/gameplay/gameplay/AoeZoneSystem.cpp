/*
 * Runs the damage zones on a per-zone cooldown. OnCreate builds the queries; OnUpdate takes one
 * list of targets for the frame, tests it against each zone that is due, and plays the command
 * buffer back after the loop. The zone's AoeZoneHitEffectBuffer remembers who has already received
 * its effects, while damage repeats on each tick. Render works from its own query and changes no
 * zone.
 */
#include "game/gameplay/gameplay/AoeZoneSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "ecs/Transform.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

void AoeZoneSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _targetQuery = BattleTargets::BuildQuery(World());
    _zones = World().Query().All<AoeZoneComponent, Ecs::LocalTransform>().Build();
    // Drawing also asks for a RendererComponent; a zone without one still ticks through _zones.
    _visible = World().Query().All<AoeZoneComponent, Ecs::LocalTransform, RendererComponent>().Build();
}

void AoeZoneSystem::Render(Engine::Renderer& renderer, int order) {
    _batch.DrawEach(_visible, &AoeZoneComponent::TypePrefabVisual, renderer, order);
}

void AoeZoneSystem::OnUpdate() {
    if (_zones.IsEmpty()) return;
    Ecs::World& world = World();
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    const float dt = world.Time().DeltaTime;
    _targets.Take(world, _targetQuery);
    _zones.ForEach<AoeZoneComponent, const Ecs::LocalTransform>([&](Ecs::Entity zoneEntity, AoeZoneComponent& zone,
                                                                    const Ecs::LocalTransform& t) {
        // The frame that uses up the cooldown doesn't hit; the next one does. With 0.02 left and
        // dt 0.016 it goes to 0.004, then to -0.012, and the third frame ticks. The overshoot is
        // dropped, since the cooldown restarts at the full Rate.
        if (zone.Cooldown > 0.0f) {
            zone.Cooldown -= dt;
            return;
        }
        // Restarted before the owner check, so a zone without a usable owner also waits a full
        // Rate before trying again.
        zone.Cooldown = zone.Rate;
        // The owner's stats deal the damage: without them the tick passes harmlessly.
        if (!world.Exists(zone.EntityOwner) || !world.HasComponent<StatusComponent>(zone.EntityOwner)) return;
        const StatusInfo attack = world.GetComponent<StatusComponent>(zone.EntityOwner).CurrentStatus;
        const bool givesEffects = world.HasComponent<AoeZoneHitEffectBuffer>(zoneEntity);
        // The effects are copied once per tick, so the loop below doesn't read the zone's buffer
        // while it adds to the targets' buffers.
        _effects.clear();
        if (givesEffects && world.HasComponent<EffectBuffer>(zoneEntity))
            for (const EffectBuffer& effect : world.GetBuffer<EffectBuffer>(zoneEntity)) _effects.push_back(effect);
        // A radius of 3 reaches 2.0; a target exactly at that distance is hit.
        const float reach = Reach(zone.Radius);
        for (const BattleTargets::Target& target : _targets.Targets()) {
            if (target.Side != zone.TypeTarget) continue;
            if (glm::distance(target.Position, t.Position) > reach) continue;
            BattleTargets::Hit(world, ecb, attack, zone.PercentDame, target);
            if (!givesEffects) continue;
            auto hit = world.GetBuffer<AoeZoneHitEffectBuffer>(zoneEntity);
            if (std::any_of(hit.begin(), hit.end(), [&](const AoeZoneHitEffectBuffer& h) { return h.Target == target.Entity; }))
                continue;
            if (world.HasComponent<EffectBuffer>(target.Entity)) {
                auto effects = world.GetBuffer<EffectBuffer>(target.Entity);
                for (const EffectBuffer& effect : _effects) effects.Add(effect);
            }
            // Recorded even if the target has no EffectBuffer, so it is not tried again on later
            // ticks.
            hit.Add({target.Entity});
        }
    });
    // Commands recorded during the loop are applied here, when the zones are no longer being
    // iterated.
    ecb.Playback();
}

}  // namespace Vantor::GamePlay
