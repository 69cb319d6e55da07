#pragma once
// EndGameFeedsStandIn: what the end panel hands to the missions and to the tutorial overlay until those
// exist, shaped like their entry points; each call writes an info line ("Stand-in: ...") and does nothing
// else.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::EndGame {

// The mission kinds the end panel feeds, with their values.
enum class TypeMission { KillMonster = 100, KillBoss = 101, SurviveTime = 200, UpgradeSkill = 300, UnlockAllSkill = 301,
                         ClearMap = 700 };
// The tutorial step the end panel opens.
enum class TypeTutorial { FirstLose = 5 };
enum class PositionCharacter { Top = 0 };

// One tutorial step as its opener describes it.
struct TutorialInfo {
    EndGame::TypeTutorial TypeTutorial = EndGame::TypeTutorial::FirstLose;
    Engine::Ref<Engine::RectTransform> HighLight;
    bool HaveHand = false;
    std::string Description;
    EndGame::PositionCharacter PositionCharacter = EndGame::PositionCharacter::Top;
};

class EndGameFeedsStandIn {
public:
    using Progress = std::vector<std::pair<TypeMission, int>>;

    static std::string_view NameOf(TypeMission type);
    // Adds each amount to the missions of its kind.
    static void IncreaseMissionProgress(const Progress& updates);
    // Whether the tutorial step is done: never, so the hint runs.
    static bool CheckDoneTutorial(TypeTutorial type);
    static void Open(const TutorialInfo& info);
};

}  // namespace Vantor::EndGame
