#pragma once
// UIBotController: the hub's bottom tab bar. It keeps exactly one of the main screens (home, shop, equipment,
// runes, leaderboard) open: choosing a tab closes the screen it opened last, then opens that tab's screen.
// OpenPanel<T> opens any screen made on demand the same way (the top bar's shortcuts, a mission's Go button,
// merge) and shows T's tab as chosen without raising its change. The hub starts on home.
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Toggle.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UIResourcePanelController.h"

namespace Vantor::Main {

class UIBotController : public Core::DesignPattern::Singleton<UIBotController> {
public:
    // Scene settings: the five tab toggles.
    Engine::Ref<Engine::Toggle> _tglMain;
    Engine::Ref<Engine::Toggle> _tglShop;
    Engine::Ref<Engine::Toggle> _tglEquipment;
    Engine::Ref<Engine::Toggle> _tglRune;
    Engine::Ref<Engine::Toggle> _tglLeaderboard;

    // The tabs' nodes (tutorial spotlights, items flying to their tab); null when the toggle is absent.
    Engine::Node* TransTglMain() const { return NodeOf(_tglMain); }
    Engine::Node* TransTglShop() const { return NodeOf(_tglShop); }
    Engine::Node* TransTglEquipment() const { return NodeOf(_tglEquipment); }
    Engine::Node* TransTglRune() const { return NodeOf(_tglRune); }
    Engine::Node* TransTglLeaderboard() const { return NodeOf(_tglLeaderboard); }

    // Closes the current screen, then opens T with `actionClose` as its close callback. Logged and ignored
    // while there is no tab bar.
    template <typename T>
    static void OpenPanel(std::function<void()> actionClose = {}) {
        UIBotController* bar = Instance().Get();
        if (!bar) {
            Engine::Log::Error("No tab bar to open {} with", Core::UI::PlainTypeName(typeid(T)));
            return;
        }
        bar->CloseCurrent();
        Core::ResourcePanel::UIResourcePanelController<T>::Open(std::move(actionClose));
        bar->_currentCloseAction = [] { Core::ResourcePanel::UIResourcePanelController<T>::Close(); };
        bar->ShowTab(typeid(T));
    }

    // The change handler of T's tab: on opens T; off does nothing (the chosen tab closes the old screen).
    template <typename T>
    void OnChangedToggle(bool isOn) {
        if (!isOn) return;
        CloseCurrent();
        OpenPanel<T>();
    }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Tab {
        Engine::Ref<Engine::Toggle> Toggle;
        std::type_index Screen;
    };

    template <typename T>
    void Bind(const Engine::Ref<Engine::Toggle>& toggle);
    void CloseCurrent();
    void ShowTab(std::type_index screen);
    static Engine::Node* NodeOf(const Engine::Ref<Engine::Toggle>& toggle);

    std::function<void()> _currentCloseAction;
    std::vector<Tab> _tabs;
};

}  // namespace Vantor::Main
