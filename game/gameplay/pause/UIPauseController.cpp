/*
 * Freezes the battle while the pause panel is up and turns its buttons into actions. Awake wires
 * the handlers, OpenPanel stops time and rebuilds the skill cards, and Resume lifts the freeze
 * before closing. The surrender button only shows a confirmation box, and the match is given up
 * from that box's confirm button. OpenPanel and Resume change the time scale and the pause flag as
 * a pair, so a new way in or out has to handle both.
 */
#include "game/gameplay/pause/UIPauseController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/UISkillDetail.h"

namespace Vantor::Pause {

using GamePlay::GamePlayController;

void UIPauseController::Awake() {
    UIPanelController::Awake();
    // The handlers hold this reference and test it before use, so a press that finds the panel
    // gone does nothing.
    Engine::Ref<UIPauseController> self(this);
    auto on = [](const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.Get()) b->OnClick.AddListener(std::move(action));
    };
    on(_btnResume, [self] {
        if (self) self->Resume();
    });
    on(_btnSurrender, [self] {
        if (self && self->_panelSurrender) self->_panelSurrender->SetActive(true);
    });
    on(_btnConfirmSurrender, [self] {
        if (self) self->Surrender();
    });
    on(_btnCancelSurrender, [self] {
        if (self && self->_panelSurrender) self->_panelSurrender->SetActive(false);
    });
}

void UIPauseController::OpenPanel() {
    UIPanelController::OpenPanel();
    // Both are set before the container check, so the battle freezes even when the panel has no
    // card list.
    Engine::Time::SetTimeScale(0);
    GamePlayController::SetPauseSystem(true);
    Engine::Node* container = _uiSkillDetailsContainer.Get();
    if (!container) return;
    // Destroying waits for the end of the frame: the old cards are hidden at once, so none shows twice.
    for (size_t i = 0; i < container->ChildCount(); ++i) container->Child(i)->SetActive(false);
    Core::Extension::ExtensionMN::DestroyChilds(*container);
    try {
        for (const Skill::SkillBuffer& owned : Skill::SkillMN::GetPlayerOwnerSkills()) {
            Engine::Node* node = GetNode().GetRuntime().Instantiate(_prefabUISkillDetail, container);
            auto* card = node ? node->GetBehaviourInChildren<Skill::UISkillDetail>(true) : nullptr;
            if (card) card->SetUp(owned);
        }
    } catch (const std::exception& e) {
        // No hero entity or a skill the table lacks: the panel still opens, with the cards made so far.
        Engine::Log::Error("Pause panel: the owned skills could not be shown: {}", e.what());
    }
}

// Sets the scale to 1, not to whatever it was before the pause.
void UIPauseController::Resume() {
    Engine::Time::SetTimeScale(1);
    GamePlayController::SetPauseSystem(false);
    ClosePanel();
}

void UIPauseController::Surrender() {
    ClosePanel();
    EndGame::UIEndGameController::OpenPanel(false);
}

}  // namespace Vantor::Pause
