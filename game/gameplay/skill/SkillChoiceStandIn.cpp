/*
 * Static hooks without state: each writes its name and what it was given to the log, so they can
 * be called in any order.
 */
#include "game/gameplay/skill/SkillChoiceStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Skill {

void SkillChoiceStandIn::ShowInterstitialAd() {
    Engine::Log::Info("Stand-in: ShowInterstitialAd");
}

void SkillChoiceStandIn::ShowInterstitialVideoAd() {
    Engine::Log::Info("Stand-in: ShowInterstitialVideoAd");
}

bool SkillChoiceStandIn::CheckDoneTutorial(std::string_view step) {
    Engine::Log::Info("Stand-in: CheckDoneTutorial {}", step);
    // A constant for every step, so the answer stays the same even after OpenTutorial and
    // CloseTutorial have run for that step.
    return false;
}

void SkillChoiceStandIn::OpenTutorial(std::string_view step, std::string_view description) {
    Engine::Log::Info("Stand-in: open tutorial {}: {}", step, description);
}

void SkillChoiceStandIn::CloseTutorial() {
    Engine::Log::Info("Stand-in: close tutorial");
}

}  // namespace Vantor::Skill
