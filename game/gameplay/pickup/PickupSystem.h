#pragma once
// PickupSystem: makes stage pickup entities near the hero, pulls them in and applies their contents.
// For now only its spawning entry point, which logs.
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::Pickup {

class PickupSystem {
public:
    // Places the pickup of table position `index`, made from template `typePrefab`, near the hero.
    static void SpawnPickup(int index, GamePlay::TypePrefab typePrefab);
};

}  // namespace Vantor::Pickup
