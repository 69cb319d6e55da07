#include "game/gameplay/pickup/PickupSystem.h"

#include "engine/core/Log.h"

namespace Vantor::Pickup {

void PickupSystem::SpawnPickup(int index, GamePlay::TypePrefab typePrefab) {
    Engine::Log::Info("Pickup {} placed ({})", index, GamePlay::Name(typePrefab));
}

}  // namespace Vantor::Pickup
