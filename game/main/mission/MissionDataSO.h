#pragma once
// MissionDataSO: the mission table (data/missions.json), a shared data table the hub installs once per run.
// Lookups keep table order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/core/scripts/SingletonScriptable.h"
#include "game/main/mission/MissionData.h"

namespace Inventory {
class ItemCollection;
}

namespace Vantor::Missions {

class MissionDataSO : public Core::DesignPattern::SingletonScriptable<MissionDataSO> {
public:
    static constexpr const char* ASSET_NAME = "missions";

    std::vector<MissionData> MissionDatas;

    std::vector<const MissionData*> GetMissionDatas(TypeMissionCategory category) const;
    std::vector<const MissionData*> GetMissionDatas(TypeMission type) const;
    // The first definition with that ID; null when there is none.
    const MissionData* GetMissionData(const std::string& id) const;

    // Loads and checks data asset `name`; item rewards are also checked against `catalogue` (when given):
    // each needs at least Quantity item definitions of its rarity. Null, with every problem logged, when the
    // table is not valid.
    static std::shared_ptr<MissionDataSO> Load(std::string_view name = ASSET_NAME,
                                               const Inventory::ItemCollection* catalogue = nullptr);
    // Item rewards that the catalogue cannot pay, reported into `report`.
    static void ValidateItemRewards(const MissionDataSO& table, const Inventory::ItemCollection& catalogue,
                                    Engine::ValidationReport& report);
};
VANTOR_JSON(MissionDataSO, MissionDatas)

// Members of the enums, unique non-empty IDs, positive amounts required and paid.
void Validate(const MissionDataSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::Missions
