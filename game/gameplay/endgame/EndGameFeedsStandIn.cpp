/*
 * Turns a list of mission amounts into one log line, using NameOf to label each kind; no progress
 * is stored.
 */
#include "game/gameplay/endgame/EndGameFeedsStandIn.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Vantor::EndGame {

std::string_view EndGameFeedsStandIn::NameOf(TypeMission type) {
    switch (type) {
        case TypeMission::KillMonster: return "KillMonster";
        case TypeMission::KillBoss: return "KillBoss";
        case TypeMission::SurviveTime: return "SurviveTime";
        case TypeMission::UpgradeSkill: return "UpgradeSkill";
        case TypeMission::UnlockAllSkill: return "UnlockAllSkill";
        case TypeMission::ClearMap: return "ClearMap";
    }
    // Reached when the value matches no case, such as an integer cast to the enum.
    return "?";
}

void EndGameFeedsStandIn::IncreaseMissionProgress(const Progress& updates) {
    std::string pairs;
    // The separator is empty while the string is, so two entries read "KillMonster 12, ClearMap
    // 1".
    for (const auto& [type, value] : updates) pairs += fmt::format("{}{} {}", pairs.empty() ? "" : ", ", NameOf(type), value);
    Engine::Log::Info("Stand-in: IncreaseMissionProgress {}", pairs);
}

}  // namespace Vantor::EndGame
