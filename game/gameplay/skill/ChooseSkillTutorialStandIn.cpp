/*
 * Answers the tutorial calls with log lines alone and keeps no state between them.
 * CheckDoneTutorial returns false whatever the step, so opening or closing a tutorial does not
 * change its answer.
 */
#include "game/gameplay/skill/ChooseSkillTutorialStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Skill {

bool ChooseSkillTutorialStandIn::CheckDoneTutorial(std::string_view step) {
    Engine::Log::Info("Stand-in: CheckDoneTutorial {}", step);
    return false;
}

void ChooseSkillTutorialStandIn::OpenTutorial(std::string_view step, std::string_view description) {
    Engine::Log::Info("Stand-in: open tutorial {}: {}", step, description);
}

void ChooseSkillTutorialStandIn::CloseTutorial() {
    Engine::Log::Info("Stand-in: close tutorial");
}

}  // namespace Vantor::Skill
