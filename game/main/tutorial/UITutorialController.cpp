/*
 * Shows one tutorial step at a time and remembers which steps are done. Open stores the step in a
 * static, Awake copies it into the new overlay, SetUp lays the widgets out from that copy, and
 * OnDestroy records the step. Close may fade first, and an Open during that fade finishes it at
 * once. Init has to run before steps are checked or recorded, because MarkDone saves the whole
 * in-memory list over the stored one.
 */
#include "game/main/tutorial/UITutorialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/tutorial/HighlightOverlay4Rects.h"

namespace Vantor::Tutorial {

using Core::PlayFab::PlayFabMN;

namespace {

// Moves a widget so that its pivot lands on `point` (canvas units).
void MoveTo(Engine::Node& node, glm::vec2 point) {
    auto* rect = node.GetBehaviour<Engine::RectTransform>();
    if (!rect) return;
    const Engine::UiRect now = rect->WorldRect();
    // Shifts by the distance between the wanted point and the pivot's present place, so the
    // anchors need not be known. A 72 by 72 hand with Min (100, 100) and pivot (1, 0.5) has its
    // pivot at (172, 136); for the point (200, 150) it moves by (28, 14).
    rect->AnchoredPosition += point - (now.Min + now.Size() * rect->Pivot);
}

}  // namespace

void UITutorialController::Init() {
    TutorialsDone = PlayFabMN::GetUserData<std::vector<TypeTutorial>>(KEY_TUTORIAL_DONE);
}

void UITutorialController::Open(const Vantor::Tutorial::TutorialInfo& info, std::function<void()> onClose) {
    // An overlay on its way out goes now, so the new step gets an overlay of its own.
    if (UITutorialController* open = Instance().Get(); open && open->_closing) open->CompleteClose();
    // Must be set before Base::Open, as Awake reads it while the overlay is being made. It changes
    // even when the step is refused below, which is why an open overlay works from its own copy.
    TutorialInfo = info;
    if (UITutorialController* open = Instance().Get()) {
        Engine::Log::Warning("Tutorial: step {} not shown while step {} is open", static_cast<int>(info.TypeTutorial),
                             static_cast<int>(open->_tutorialInfo.TypeTutorial));
        // A refused step is not marked as done, and its onClose is dropped without being called.
        return;
    }
    Base::Open(std::move(onClose));
}

void UITutorialController::Close(float time) {
    UITutorialController* open = Instance().Get();
    if (!open) return;
    Engine::CanvasGroup* group = open->_canvasGroup.Get();
    if (time <= 0.0f || !group) {
        Base::Close();
        return;
    }
    // An earlier fade is stopped so that two fades do not drive the same group.
    if (open->_fade) open->_fade.Kill();
    open->_closing = true;
    // The callback holds a Ref and compares it with the current instance, so a fade that outlives
    // its overlay cannot close a newer one.
    Engine::Ref<UITutorialController> self(open);
    open->_fade = Engine::Tweens::Fade(*group, 0.0f, time).SetUnscaled().OnComplete([self] {
        if (self && Instance().Get() == self.Get()) Base::Close();
    });
}

bool UITutorialController::CheckDoneTutorial(TypeTutorial typeTutorial) {
    return std::find(TutorialsDone.begin(), TutorialsDone.end(), typeTutorial) != TutorialsDone.end();
}

void UITutorialController::SetWidgets(HighlightOverlay4Rects* highlight, Engine::Node* hand, Engine::Text* description,
                                      Engine::Node* character, Engine::CanvasGroup* canvasGroup) {
    _highlightOverlay4Rects = Engine::Ref<HighlightOverlay4Rects>(highlight);
    _objHand = Engine::Ref<Engine::Node>(hand);
    _txtDescription = Engine::Ref<Engine::Text>(description);
    _objCharacter = Engine::Ref<Engine::Node>(character);
    _canvasGroup = Engine::Ref<Engine::CanvasGroup>(canvasGroup);
}

void UITutorialController::SetPositionCharacter(PositionCharacter position, Engine::Node* place) {
    _positionsCharacter[position] = Engine::Ref<Engine::Node>(place);
}

void UITutorialController::Awake() {
    Base::Awake();
    // Made inside Open: this overlay's step is the one being opened, whatever later Opens remember.
    _tutorialInfo = TutorialInfo;
}

void UITutorialController::SetUp() {
    Base::SetUp();
    const Vantor::Tutorial::TutorialInfo& info = _tutorialInfo;
    // Without either target the hand stays where the template placed it.
    Engine::Node* handTarget = info.TargetHand ? info.TargetHand.Get()
                               : info.HighLight ? &info.HighLight->GetNode()
                                                : nullptr;
    if (Engine::Node* hand = _objHand.Get()) {
        if (handTarget) MoveTo(*hand, Engine::NodeRect(*handTarget).Center());
        hand->SetActive(info.HaveHand);
    }
    // With no widget to spotlight, Highlight returns at once and the template's full-canvas
    // blocker keeps everything shaded.
    if (HighlightOverlay4Rects* highlight = _highlightOverlay4Rects.Get()) highlight->Highlight(info.HighLight.Get());
    if (Engine::Node* character = _objCharacter.Get()) {
        auto place = _positionsCharacter.find(info.PositionCharacter);
        if (place != _positionsCharacter.end() && place->second)
            MoveTo(*character, Engine::NodeRect(*place->second).Center());
        else
            Engine::Log::Error("Tutorial: no place for the guide at height {}", static_cast<int>(info.PositionCharacter));
    }
    if (Engine::Text* text = _txtDescription.Get()) text->Content = info.Description;
}

// Recording here covers every way the overlay can be destroyed, with or without a fade.
void UITutorialController::OnDestroy() { MarkDone(_tutorialInfo.TypeTutorial); }

void UITutorialController::CompleteClose() {
    // The fade is killed first so that its callback does not close a second time. Open then relies
    // on Base::Close having cleared Instance(), or it would refuse the new step.
    _fade.Kill();
    if (Instance().Get() == this) Base::Close();
}

void UITutorialController::MarkDone(TypeTutorial typeTutorial) {
    // Keeps each step in the list once and skips a needless save.
    if (CheckDoneTutorial(typeTutorial)) return;
    TutorialsDone.push_back(typeTutorial);
    PlayFabMN::SetUserData(KEY_TUTORIAL_DONE, TutorialsDone);
}

}  // namespace Vantor::Tutorial
