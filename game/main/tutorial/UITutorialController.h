#pragma once
// UITutorialController: the overlay that shows one tutorial step: the screen darkened but for one widget,
// a pointing hand, the guide character at one of five heights and the step's text. It is made on demand
// (template "UITutorialController") and destroyed on close, one at a time. The screen that owns a step
// opens it unless CheckDoneTutorial says it was done, and closes it with Close(seconds) (a fade) or at
// once with Close(). A step counts as done when its overlay goes away, by a close or a scene change; the
// done steps are kept in the player's backend record "TUTORIAL_DONE" (their numbers in the order done).
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/tutorial/TutorialInfo.h"

namespace Engine {
class CanvasGroup;
class Node;
class Text;
}  // namespace Engine

namespace Vantor::Tutorial {

class HighlightOverlay4Rects;

class UITutorialController : public Core::ResourcePanel::UIResourcePanelController<UITutorialController> {
public:
    using Base = Core::ResourcePanel::UIResourcePanelController<UITutorialController>;
    static constexpr const char* KEY_TUTORIAL_DONE = "TUTORIAL_DONE";

    // The done steps, in the order they were done, each once.
    static inline std::vector<TypeTutorial> TutorialsDone;
    // The step of the latest Open.
    static inline Vantor::Tutorial::TutorialInfo TutorialInfo;

    // Loads the done list from the player's cached record (none: nothing done). Once per login.
    static void Init();
    // Remembers the step and opens the overlay; `onClose` runs when it closes. An overlay still fading out
    // is closed first; one that is open and not closing keeps its own step, and this call shows nothing.
    static void Open(const Vantor::Tutorial::TutorialInfo& info, std::function<void()> onClose = {});
    // Fades the open overlay out over `time` seconds of real time (the battle may be paused), then closes it.
    static void Close(float time);
    // Closes the open overlay at once.
    using Base::Close;
    static bool CheckDoneTutorial(TypeTutorial typeTutorial);

    // Scene settings.
    void SetWidgets(HighlightOverlay4Rects* highlight, Engine::Node* hand, Engine::Text* description,
                    Engine::Node* character, Engine::CanvasGroup* canvasGroup);
    void SetPositionCharacter(PositionCharacter position, Engine::Node* place);

    // The step this overlay shows (and marks done when it goes).
    const Vantor::Tutorial::TutorialInfo& Shown() const { return _tutorialInfo; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void SetUp() override;
    void OnDestroy() override;

private:
    // Ends a running fade at once, closing the overlay.
    void CompleteClose();
    static void MarkDone(TypeTutorial typeTutorial);

    Engine::Ref<HighlightOverlay4Rects> _highlightOverlay4Rects;
    Engine::Ref<Engine::Node> _objHand;
    Engine::Ref<Engine::Text> _txtDescription;
    Engine::Ref<Engine::Node> _objCharacter;
    std::map<PositionCharacter, Engine::Ref<Engine::Node>> _positionsCharacter;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;

    Vantor::Tutorial::TutorialInfo _tutorialInfo;
    Engine::TweenHandle<> _fade;
    bool _closing = false;
};

}  // namespace Vantor::Tutorial
