/*
 * Joins the given pairs into one text such as "a=1, b=2" and logs it, changing no mission state.
 */
#include "game/main/rune/RuneFeedsStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Rune {

void RuneFeedsStandIn::IncreaseMissionProgress(const Progress& progress) {
    std::string text;
    for (const auto& [name, value] : progress) text += (text.empty() ? "" : ", ") + name + "=" + std::to_string(value);
    Engine::Log::Info("Stand-in: increase mission progress {}", text);
}

}  // namespace Vantor::Rune
