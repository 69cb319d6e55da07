#pragma once
// PickupSystem: the stage pickups of the battle. SpawnPickup places a pickup entity up to 5 units from the
// hero; each update a pickup within 1 unit of the hero flies to it and, once closer than 0.1, is collected:
// its contents are applied to the hero in order (heal, stat, timed effect, skill choice) and it is removed.
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TypePrefab.h"
#include "game/gameplay/pickup/PickupData.h"

namespace Vantor::Pickup {

class PickupSystem : public Ecs::System {
public:
    static constexpr float PICK_UP_RADIUS = 1.0f;              // a pickup this near flies to the hero
    static constexpr float PICK_UP_RANGE_FORM_PLAYER = 5.0f;   // spawn distance scale
    static constexpr float SPEED_COLLECT_PICK_UP = 3.0f;       // units per second
    static constexpr float COLLECT_DISTANCE = 0.1f;            // collected below this distance

    // Places the pickup of table position `index`, made from template `typePrefab`, near the hero, at once in
    // the default world. Nothing without the template.
    static void SpawnPickup(int index, GamePlay::TypePrefab typePrefab);
    // Applies the contents of `data` to the hero `hero` with live status `status`, in list order.
    static void Apply(Ecs::World& world, Ecs::Entity hero, GamePlay::StatusComponent& status, const PickupData& data);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _pickups, _heroes;
};

}  // namespace Vantor::Pickup
