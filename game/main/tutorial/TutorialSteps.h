#pragma once
// TutorialSteps: what each tutorial step says and how it is laid out (the guide's height, whether the hand
// shows), so every screen that opens a step shows the same text. Info fills a TutorialInfo from the table
// with the opener's own widgets.
#include <string_view>

#include "game/main/tutorial/TutorialInfo.h"

namespace Vantor::Tutorial {

struct TutorialStep {
    Vantor::Tutorial::TypeTutorial TypeTutorial;
    std::string_view Text;
    Vantor::Tutorial::PositionCharacter PositionCharacter;
    bool HaveHand;
};

class TutorialSteps {
public:
    // FirstLose's text when the first match was won instead.
    static constexpr std::string_view FIRST_WIN_TEXT = "WTF, How do you can win this map ???\n So let press continue";

    // The row of a step; the first row (StartGame) for a value outside the list.
    static const TutorialStep& Step(TypeTutorial typeTutorial);
    // A step's info: its table text, height and hand, spotlighting `highLight`, the hand at `targetHand`
    // (at the spotlight when null).
    static TutorialInfo Info(TypeTutorial typeTutorial, Engine::RectTransform* highLight,
                             Engine::Node* targetHand = nullptr);
};

}  // namespace Vantor::Tutorial
