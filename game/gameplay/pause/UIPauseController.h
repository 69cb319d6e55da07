#pragma once
// UIPauseController: the battle's pause panel: opening it freezes the battle and lists the hero's owned
// skills as cards, Resume lets the battle go on, and Surrender (after a confirmation) ends the match as a
// loss on the end panel. The HUD's pause button opens it (an open button of the base). Set the fields in the
// scene's builder.
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/core/ui/UIPanelController.h"

namespace Vantor::Pause {

class UIPauseController : public Core::UI::UIPanelController<UIPauseController> {
public:
    Engine::Ref<Engine::Button> _btnResume;
    Engine::Ref<Engine::Node> _uiSkillDetailsContainer;
    Engine::Prefab _prefabUISkillDetail;  // one skill card: a node holding a UISkillDetail
    Engine::Ref<Engine::Button> _btnSurrender;
    Engine::Ref<Engine::Node> _panelSurrender;  // the confirmation box
    Engine::Ref<Engine::Button> _btnConfirmSurrender;
    Engine::Ref<Engine::Button> _btnCancelSurrender;

    void OpenPanel() override;
    void Resume();
    void Surrender();

    bool IsPanelOpen() const { return Panel && Panel->ActiveSelf(); }

protected:
    void Awake() override;
};

}  // namespace Vantor::Pause
