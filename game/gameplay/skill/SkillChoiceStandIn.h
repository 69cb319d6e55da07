#pragma once
// SkillChoiceStandIn: what the level-up choice asks of the ads manager and of the tutorial overlay until
// those exist; each call writes an info line ("Stand-in: ...") and does nothing else.
#include <string_view>

namespace Vantor::Skill {

class SkillChoiceStandIn {
public:
    static void ShowInterstitialAd();
    static void ShowInterstitialVideoAd();
    // Whether the tutorial step is done: never, so the hook runs.
    static bool CheckDoneTutorial(std::string_view step);
    static void OpenTutorial(std::string_view step, std::string_view description);
    static void CloseTutorial();
};

}  // namespace Vantor::Skill
