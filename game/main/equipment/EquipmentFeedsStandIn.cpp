#include "game/main/equipment/EquipmentFeedsStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Equipment {

namespace {

std::string Text(const EquipmentFeedsStandIn::Progress& progress) {
    std::string text;
    for (const auto& [name, value] : progress) text += (text.empty() ? "" : ", ") + name + "=" + std::to_string(value);
    return text;
}

}  // namespace

void EquipmentFeedsStandIn::SetMissionProgress(const Progress& progress) {
    Engine::Log::Info("Stand-in: set mission progress {}", Text(progress));
}

void EquipmentFeedsStandIn::IncreaseMissionProgress(const Progress& progress) {
    Engine::Log::Info("Stand-in: increase mission progress {}", Text(progress));
}

}  // namespace Vantor::Equipment
