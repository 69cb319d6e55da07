/*
 * Answers the tutorial calls without showing anything: opening or closing a step only writes a log
 * line, and the done check ignores its step number and returns false.
 */
#include "game/main/merge/MergeStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Merge {

bool MergeStandIn::IsTutorialDone(int /*step*/) { return false; }

void MergeStandIn::OpenTutorial(int step, const std::string& highlight, const std::string& text,
                                const std::string& position, bool hand) {
    Engine::Log::Info("Stand-in: tutorial step {} on {} at {}{}: {}", step, highlight, position, hand ? " with hand" : "",
                      text);
}

void MergeStandIn::CloseTutorial() { Engine::Log::Info("Stand-in: tutorial closed"); }

}  // namespace Vantor::Merge
