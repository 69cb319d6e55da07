/*
 * Looks up missions in the authored table and checks that table before use. Load fetches the
 * asset, runs the item reward check when a catalogue is given, and hands back a fresh copy or
 * null; Validate covers the rules that need nothing but the table itself. The lookups return
 * pointers into MissionDatas, so these hold only while that vector lives and is not resized or
 * reordered.
 */
#include "game/main/mission/MissionDataSO.h"

#include <set>

#include "engine/core/Log.h"
#include "game/inventory/ItemCollection.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Missions {

using Inventory::Enums::ItemRarity;

std::vector<const MissionData*> MissionDataSO::GetMissionDatas(TypeMissionCategory category) const {
    std::vector<const MissionData*> found;
    for (const MissionData& data : MissionDatas)
        if (data.TypeMissionCategory == category) found.push_back(&data);
    return found;
}

std::vector<const MissionData*> MissionDataSO::GetMissionDatas(TypeMission type) const {
    std::vector<const MissionData*> found;
    for (const MissionData& data : MissionDatas)
        if (data.TypeMission == type) found.push_back(&data);
    return found;
}

const MissionData* MissionDataSO::GetMissionData(const std::string& id) const {
    for (const MissionData& data : MissionDatas)
        if (data.ID == id) return &data;
    return nullptr;
}

void Validate(const MissionDataSO& table, Engine::ValidationReport& report) {
    std::set<std::string> ids;
    for (size_t i = 0; i < table.MissionDatas.size(); ++i) {
        const MissionData& data = table.MissionDatas[i];
        const std::string field = "MissionDatas[" + std::to_string(i) + "]";
        // An empty ID never enters the set, so two empty ones are each reported as empty, not as
        // repeats. For a repeated ID the first entry passes and each later one is reported.
        if (data.ID.empty())
            report.Error(field + ".ID", "is empty");
        else if (!ids.insert(data.ID).second)
            report.Error(field + ".ID", "\"{}\" is used twice", data.ID);
        if (!IsValid(data.TypeMission))
            report.Error(field + ".TypeMission", "{} is no mission kind", static_cast<int>(data.TypeMission));
        if (!IsValid(data.TypeMissionCategory))
            report.Error(field + ".TypeMissionCategory", "{} is no category",
                         static_cast<int>(data.TypeMissionCategory));
        if (data.QuantityRequired <= 0) report.Error(field + ".QuantityRequired", "must be above 0");
        const RewardMissionInfo& reward = data.RewardMissionInfo;
        if (!IsValid(reward.TypeRewardMission))
            report.Error(field + ".RewardMissionInfo.TypeRewardMission", "{} is no reward kind",
                         static_cast<int>(reward.TypeRewardMission));
        if (reward.Quantity <= 0) report.Error(field + ".RewardMissionInfo.Quantity", "must be above 0");
        // A negative rarity becomes a huge size_t, so the one comparison with the count catches
        // values on both sides of the enum. For resource rewards the rarity is not checked.
        const auto rarity = static_cast<size_t>(reward.Rarity);
        const bool usesRarity = reward.TypeRewardMission == TypeRewardMission::Item ||
                                reward.TypeRewardMission == TypeRewardMission::Rune;
        if (usesRarity && rarity >= Inventory::Enums::Count<ItemRarity>())
            report.Error(field + ".RewardMissionInfo.Rarity", "{} is no rarity",
                         static_cast<int>(reward.Rarity));
    }
}

void MissionDataSO::ValidateItemRewards(const MissionDataSO& table,
                                        const Inventory::ItemCollection& catalogue,
                                        Engine::ValidationReport& report) {
    for (size_t i = 0; i < table.MissionDatas.size(); ++i) {
        const RewardMissionInfo& reward = table.MissionDatas[i].RewardMissionInfo;
        if (reward.TypeRewardMission != TypeRewardMission::Item) continue;
        // Each mission is checked by itself, not against the sum of all rewards: 3 Rare items with
        // 2 Rare definitions is an error, with 3 definitions it passes. A Quantity of 0 or less
        // passes here, and Validate reports it.
        int definitions = 0;
        for (const auto& params : catalogue.Items) definitions += params.Rarity == reward.Rarity ? 1 : 0;
        if (definitions < reward.Quantity)
            report.Error("MissionDatas[" + std::to_string(i) + "].RewardMissionInfo",
                         "pays {} {} items but the catalogue has {} of that rarity", reward.Quantity,
                         Inventory::Enums::Name(reward.Rarity), definitions);
    }
}

std::shared_ptr<MissionDataSO> MissionDataSO::Load(std::string_view name,
                                                   const Inventory::ItemCollection* catalogue) {
    auto loaded = Engine::Assets::Load<MissionDataSO>(name);
    if (!loaded) return nullptr;
    if (catalogue) {
        Engine::ValidationReport report(Engine::Assets::FileName(name));
        ValidateItemRewards(*loaded, *catalogue, report);
        if (!report.Ok()) {
            // The whole report is logged before giving up, so one run shows each item reward the
            // catalogue cannot pay.
            for (const std::string& problem : report.Errors()) Engine::Log::Error("{}", problem);
            return nullptr;
        }
    }
    // The copy gives the caller a table of its own to hold and change, apart from the object
    // Assets::Load returned.
    return std::make_shared<MissionDataSO>(*loaded);
}

}  // namespace Vantor::Missions
