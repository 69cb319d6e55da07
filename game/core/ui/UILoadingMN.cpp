/*
 * Keeps at most one overlay instance and remembers its kind. The static calls forward to the live
 * manager, and Open shows the panel first, then replaces the overlay only when another kind is
 * asked for.
 */
#include "game/core/ui/UILoadingMN.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/ui/PanelTemplates.h"

namespace Core::Loading {

void UILoadingMN::Awake() {
    Singleton::Awake();
    if (!Data.TypeLoadings.empty()) return;
    if (auto table = Engine::Assets::Load<LoadingData>(DATA_FILE)) Data = *table;
}

void UILoadingMN::OpenLoading(TypeLoading typeLoading) {
    if (auto manager = Instance()) manager->Open(typeLoading);
}

void UILoadingMN::CloseLoading() {
    if (auto manager = Instance())
        if (Engine::Node* panel = manager->PanelLoading.Get()) panel->SetActive(false);
}

void UILoadingMN::Open(TypeLoading typeLoading) {
    if (Engine::Node* panel = PanelLoading.Get()) panel->SetActive(true);
    // Switching kinds discards the old overlay, so opening A, B and A again instantiates three
    // times, while A, A does so once.
    if (typeLoading == _currentTypeLoading) return;
    const std::string* name = Data.TemplateFor(typeLoading);
    const Engine::Prefab* prefab = name ? Core::UI::PanelTemplates::Find(*name) : nullptr;
    if (!prefab) {
        // Keep what is shown rather than leave an empty overlay behind.
        Engine::Log::Error("Loading overlay of kind {} has no template", static_cast<int>(typeLoading));
        // _currentTypeLoading stays unchanged, so the next request for this kind looks its
        // template up again.
        return;
    }
    if (Engine::Node* current = _currentLoading.Get()) current->Destroy();
    Engine::Node* parent = LoadingContainer ? LoadingContainer.Get() : PanelLoading.Get();
    if (!parent) parent = &GetNode();
    _currentLoading = Engine::Ref<Engine::Node>(GetNode().GetRuntime().Instantiate(*prefab, parent));
    _currentTypeLoading = typeLoading;
}

}  // namespace Core::Loading
