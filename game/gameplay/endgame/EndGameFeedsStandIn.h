#pragma once
// EndGameFeedsStandIn: what the end panel hands to the missions until they exist, shaped like their entry
// point; each call writes an info line ("Stand-in: ...") and does nothing else.
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace Vantor::EndGame {

// The mission kinds the end panel feeds, with their values.
enum class TypeMission { KillMonster = 100, KillBoss = 101, SurviveTime = 200, UpgradeSkill = 300, UnlockAllSkill = 301,
                         ClearMap = 700 };
class EndGameFeedsStandIn {
public:
    using Progress = std::vector<std::pair<TypeMission, int>>;

    static std::string_view NameOf(TypeMission type);
    // Adds each amount to the missions of its kind.
    static void IncreaseMissionProgress(const Progress& updates);
};

}  // namespace Vantor::EndGame
