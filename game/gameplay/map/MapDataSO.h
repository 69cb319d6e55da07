#pragma once
// MapDataSO: the maps of the game (data/maps.json), in play order; a map's position is its identity.
// MonsterTable and PickupTable name the tables whose Ids the maps use.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/map/MapData.h"
#include "game/gameplay/monster/MonsterDataSO.h"
#include "game/gameplay/pickup/PickupDataSO.h"

namespace Vantor::Map {

struct MapDataSO {
    std::string MonsterTable = "monsters";
    std::string PickupTable = "pickups";
    std::vector<MapData> MapDatas;
};
VANTOR_JSON(MapDataSO, MonsterTable, PickupTable, MapDatas)

// Resolves monster and pickup names against the given tables; unknown names are reported.
void Resolve(MapDataSO& maps, const Monster::MonsterDataSO& monsters, const Pickup::PickupDataSO& pickups,
             Engine::ValidationReport& report);
// Load hooks: loads the named tables and resolves against them; then checks values.
void Prepare(MapDataSO& maps, Engine::ValidationReport& report);
void Validate(const MapDataSO& maps, Engine::ValidationReport& report);

}  // namespace Vantor::Map
