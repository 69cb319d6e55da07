/*
 * Ties each tab to its screen type and holds the close action of the screen opened last. Awake
 * fills the tab list that ShowTab searches, so it has to run before Start opens home. An instance
 * that is not the singleton stops early in both and neither binds tabs nor opens a screen.
 */
#include "game/main/hub/UIBotController.h"

#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/home/UIMainController.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/shop/UIShopController.h"

namespace Vantor::Main {

void UIBotController::Awake() {
    Singleton::Awake();
    if (Instance().Get() != this) return;
    Bind<UIMainController>(_tglMain);
    Bind<Shop::UIShopController>(_tglShop);
    Bind<Equipment::UIEquipmentController>(_tglEquipment);
    Bind<Rune::UIRuneController>(_tglRune);
    Bind<Leaderboard::UILeaderboardController>(_tglLeaderboard);
}

void UIBotController::Start() {
    if (Instance().Get() != this) return;
    OpenPanel<UIMainController>();
}

template <typename T>
void UIBotController::Bind(const Engine::Ref<Engine::Toggle>& toggle) {
    _tabs.push_back({toggle, typeid(T)});
    Engine::Toggle* t = toggle.Get();
    if (!t) return;
    Engine::Ref<UIBotController> self(this);
    t->OnValueChanged.AddListener([self](bool isOn) {
        if (UIBotController* bar = self.Get()) bar->OnChangedToggle<T>(isOn);
    });
}

void UIBotController::CloseCurrent() {
    if (!_currentCloseAction) return;
    // Moving the action out and clearing the member first makes a second call a no-op, as when
    // OnChangedToggle closes the screen and OpenPanel then calls this again.
    auto close = std::move(_currentCloseAction);
    _currentCloseAction = nullptr;
    close();
}

void UIBotController::ShowTab(std::type_index screen) {
    for (const Tab& tab : _tabs)
        if (tab.Screen == screen)
            if (Engine::Toggle* toggle = tab.Toggle.Get()) toggle->SetIsOnWithoutNotify(true);
}

Engine::Node* UIBotController::NodeOf(const Engine::Ref<Engine::Toggle>& toggle) {
    return toggle ? &toggle->GetNode() : nullptr;
}

}  // namespace Vantor::Main
