#pragma once
// TutorialOverlayTemplate: the tutorial overlay built in code and registered as the screen template
// "UITutorialController": its own canvas above the hub's screens and the battle's panels, four dark
// blockers, the pointing hand, the guide character with the step's text beside it, and the five heights
// the guide stands at.
namespace Vantor::Tutorial {

class TutorialOverlayTemplate {
public:
    static constexpr int SORT_ORDER = 50;  // above every screen, below the loading overlay and message popup

    static void Register();
};

}  // namespace Vantor::Tutorial
