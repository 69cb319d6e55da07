#pragma once
// OrbitZones: the rebuild step shared by the fire orbs and the blades: each owner whose row has not been
// built yet loses its old zones of the kind and gets Quantity new ones at its position, all through the
// update's command buffer.
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/Transform.h"
#include "engine/core/Log.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::Skill {

class OrbitZones {
public:
    // Rebuilds the zones of every owner in `owners` (the skill component and LocalTransform) whose IsUpdated
    // is false: its old zones among `zones` (those with AoeZoneComponent) are destroyed and Quantity new ones
    // made, each with the kind's own component makeZone(skill, i) and the zone size size(skill). Without the
    // template it returns false, recording nothing and marking no owner, so they are tried again next update.
    template <typename Skill, typename MakeZone, typename Size>
    bool Rebuild(const Ecs::Query& owners, const Ecs::Query& zones, Ecs::EntityCommandBuffer& ecb,
                 GamePlay::TypePrefab typePrefab, MakeZone makeZone, Size size) {
        bool pending = false;
        owners.ForEach<const Skill>([&](const Skill& skill) { pending = pending || !skill.IsUpdated; });
        if (!pending) return true;
        GamePlay::PrefabComponent prefab;
        if (!GamePlay::PrefabController::TryGetPrefabComponent(typePrefab, prefab)) {
            if (!_reported)
                Engine::Log::Error("No {} template: its skill's zones wait for it", Name(typePrefab));
            _reported = true;
            return false;
        }
        _reported = false;
        _zoneOwners.clear();
        zones.ForEach<const GamePlay::AoeZoneComponent>(
            [&](Ecs::Entity zone, const GamePlay::AoeZoneComponent& aoe) {
                _zoneOwners.push_back({zone, aoe.EntityOwner});
            });
        Core::ECS::EcbEntityWriter writer(ecb);
        owners.ForEach<Skill, const Ecs::LocalTransform>([&](Ecs::Entity owner, Skill& skill,
                                                             const Ecs::LocalTransform& t) {
            if (skill.IsUpdated) return;
            skill.IsUpdated = true;
            for (const auto& [zone, zoneOwner] : _zoneOwners)
                if (zoneOwner == owner) writer.DestroyEntity(zone);
            for (int i = 0; i < skill.Quantity; ++i) {
                const Ecs::Entity e = writer.Instantiate(prefab.Prefab);
                writer.AddOrSetComponent(
                    e, Ecs::LocalTransform{t.Position, Ecs::Math::Identity(), prefab.Scale * size(skill)});
                writer.AddComponent(e, makeZone(skill, i));
                writer.AddComponent(e, GamePlay::AoeZoneComponent{owner, 0.0f, size(skill), skill.PercentDame,
                                                                  skill.RateDame, skill.TypeTarget, typePrefab});
                writer.AddOrSetComponent(e, GamePlay::RendererComponent::Default());
            }
        });
        return true;
    }

private:
    struct ZoneOwner {
        Ecs::Entity Zone, Owner;
    };
    std::vector<ZoneOwner> _zoneOwners;
    bool _reported = false;  // the missing template has been logged
};

}  // namespace Vantor::Skill
