/*
 * Finds pickup entries by Id or by position and checks the table for repeated Ids. GetIndex turns
 * an Id into the position GetPickupData takes; its -1 for an absent or empty Id makes
 * GetPickupData throw, so a failed lookup cannot pass for an entry.
 */
#include "game/gameplay/pickup/PickupDataSO.h"

#include <set>
#include <stdexcept>
#include <string>

namespace Vantor::Pickup {

int PickupDataSO::GetIndex(std::string_view id) const {
    if (id.empty()) return -1;
    for (size_t i = 0; i < PickupDatas.size(); ++i)
        if (PickupDatas[i].Id == id) return static_cast<int>(i);
    return -1;
}

const PickupData& PickupDataSO::GetPickupData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= PickupDatas.size())
        throw std::out_of_range("no pickup at index " + std::to_string(index));
    return PickupDatas[static_cast<size_t>(index)];
}

void Validate(const PickupDataSO& table, Engine::ValidationReport& report) {
    std::set<std::string> ids;
    for (size_t i = 0; i < table.PickupDatas.size(); ++i) {
        std::string field = fmt::format("PickupDatas[{}]", i);
        ValidateEntry(table.PickupDatas[i], field, report);
        const auto& id = table.PickupDatas[i].Id;
        // Blank Ids are left out, so two entries without an Id do not count as duplicates.
        if (!id.empty() && !ids.insert(id).second)
            report.Error(field + ".Id", "\"{}\" is used by an earlier entry", id);
    }
}

}  // namespace Vantor::Pickup
