#pragma once
// MergeStandIn: what the merge screen asks of the tutorial overlay until it exists; each call logs. No tutorial step counts as done yet.
#include <string>

namespace Vantor::Merge {

class MergeStandIn {
public:
    // Whether the tutorial step (by its number) was finished before.
    static bool IsTutorialDone(int step);
    // Shows a tutorial step: what it highlights, its text, the character's place and whether the hand shows.
    static void OpenTutorial(int step, const std::string& highlight, const std::string& text,
                             const std::string& position, bool hand);
    static void CloseTutorial();
};

}  // namespace Vantor::Merge
