#pragma once
// The loading overlay manager (a framework manager, so it lives as long as the init object): OpenLoading
// shows the full-screen panel with the overlay of a kind, made from its template on first use and kept
// (hidden with the panel) for the next opening of the same kind; CloseLoading hides the panel.
// Without a live manager both do nothing. The builder sets PanelLoading and LoadingContainer.
#include "engine/core/Node.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/LoadingData.h"

namespace Core::Loading {

class UILoadingMN : public Core::DesignPattern::Singleton<UILoadingMN> {
public:
    static constexpr const char* DATA_FILE = "loading";

    // Read from the data asset "loading" at creation unless the builder filled it.
    LoadingData Data;
    Engine::Ref<Engine::Node> LoadingContainer;  // parent of the overlay (the panel when not set)
    Engine::Ref<Engine::Node> PanelLoading;

    static void OpenLoading(TypeLoading typeLoading = TypeLoading::SceneLoading);
    static void CloseLoading();

    TypeLoading CurrentTypeLoading() const { return _currentTypeLoading; }
    Engine::Node* CurrentLoading() const { return _currentLoading.Get(); }

protected:
    void Awake() override;

private:
    void Open(TypeLoading typeLoading);

    TypeLoading _currentTypeLoading = TypeLoading::None;
    Engine::Ref<Engine::Node> _currentLoading;
};

}  // namespace Core::Loading
