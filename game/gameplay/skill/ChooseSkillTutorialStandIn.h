#pragma once
// ChooseSkillTutorialStandIn: what the level-up choice asks of the tutorial overlay until the overlay
// exists; each call writes an info line ("Stand-in: ...") and does nothing else.
#include <string_view>

namespace Vantor::Skill {

class ChooseSkillTutorialStandIn {
public:
    // Whether the tutorial step is done: never, so the hook runs.
    static bool CheckDoneTutorial(std::string_view step);
    static void OpenTutorial(std::string_view step, std::string_view description);
    static void CloseTutorial();
};

}  // namespace Vantor::Skill
