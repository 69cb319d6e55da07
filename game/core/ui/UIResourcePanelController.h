#pragma once
// Base of screens made on demand (T is the screen class): Open builds the screen from the template
// registered under T's plain class name (PanelTemplates) at the root of the scene and keeps the callback;
// Close destroys it and runs the callback once. At most one screen of T is open; opening again while open
// does nothing (the first callback stays). The template should give the screen its own Canvas.
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/core/ui/PanelTemplates.h"

namespace Core::ResourcePanel {

template <typename T>
class UIResourcePanelController : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Button>> BtnClosePanels;

    static void Open(std::function<void()> onClose = {}) {
        if (_instance.IsAlive()) return;
        const Engine::Prefab* prefab = Core::UI::PanelTemplates::Find(Core::UI::PlainTypeName(typeid(T)));
        if (!prefab) {
            // Nothing to build: the screen stays closed and the callback is not kept.
            Engine::Log::Error("Not found prefab {} in resources folder", Core::UI::FullTypeName(typeid(T)));
            return;
        }
        Engine::Node* node = Engine::Runtime::Current().Instantiate(*prefab);
        T* screen = node->GetBehaviourInChildren<T>(true);
        if (!screen) {
            Engine::Log::Error("Prefab {} has no {} on it", prefab->Name, Core::UI::FullTypeName(typeid(T)));
            node->Destroy();
            return;
        }
        _instance = Engine::Ref<T>(screen);
        _root = Engine::Ref<Engine::Node>(node);
        _onClose = std::move(onClose);
    }

    static void Close() {
        if (T* screen = _instance.Get()) {
            if (Engine::Node* root = _root.Get())
                root->Destroy();
            else
                screen->GetNode().Destroy();
            _root = {};
            _instance = {};
            auto callback = std::move(_onClose);
            _onClose = nullptr;
            if (callback) Engine::Guard("Screen close callback", callback);
        }
        // Loaded assets are not reference-counted yet: nothing to release here.
    }

    // Replaces the callback the open screen runs when it closes (nothing while no screen is open).
    static void SetActionClose(std::function<void()> onClose) {
        if (_instance.IsAlive()) _onClose = std::move(onClose);
    }

    static Engine::Ref<T> Instance() { return _instance; }
    static bool IsOpen() { return _instance.IsAlive(); }

    virtual void ClosePanel() { Close(); }

protected:
    void Awake() override {
        Engine::Ref<UIResourcePanelController> self(this);
        for (auto& button : BtnClosePanels)
            if (button)
                button->OnClick.AddListener([self] {
                    if (self) self->ClosePanel();
                });
    }
    void Start() override { SetUp(); }
    virtual void SetUp() {}

private:
    static inline Engine::Ref<T> _instance;
    static inline Engine::Ref<Engine::Node> _root;  // the node Open built
    static inline std::function<void()> _onClose;
};

}  // namespace Core::ResourcePanel
