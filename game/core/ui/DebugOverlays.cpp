/*
 * Builds a canvas with two text labels on a panel, then polls a key each frame to show or hide
 * that panel. Only the panel is switched off, while this behaviour sits on the root, so hiding the
 * labels leaves the key handler's own node active. IsShown reads the panel's state instead of
 * keeping a copy.
 */
#include "game/core/ui/DebugOverlays.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/UIFPS.h"
#include "game/core/ui/UIRam.h"

namespace Core::UI {

Engine::Node* DebugOverlays::Create(Engine::Runtime& runtime, bool shown) {
    Engine::Node* root = Engine::Ui::CreateCanvas(runtime, "DebugOverlays", SORT_ORDER);
    root->DontDestroyOnLoad();
    constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
    Engine::Node* panel = Engine::Ui::CreateRect(*root, "Panel", {540.0f, 960.0f});
    Engine::Text* fps = Engine::Ui::CreateText(*panel, "FPS", "FPS:", 22.0f, {300.0f, 30.0f}, {160.0f, -25.0f}, TOP_LEFT);
    fps->Align = Engine::UiTextAlign::Left;
    fps->GetNode().AddBehaviour<UIFPS>();
    // Placed 30 units below the first label, which is 30 high, so the two touch without
    // overlapping.
    Engine::Text* ram =
        Engine::Ui::CreateText(*panel, "Ram", "Managed Memory: ", 22.0f, {300.0f, 30.0f}, {160.0f, -55.0f}, TOP_LEFT);
    ram->Align = Engine::UiTextAlign::Left;
    ram->GetNode().AddBehaviour<UIRam>();
    auto* overlays = root->AddBehaviour<DebugOverlays>();
    // Set before SetShown, which does nothing while _panel is empty.
    overlays->_panel = Engine::Ref<Engine::Node>(panel);
    overlays->SetShown(shown);
    return root;
}

bool DebugOverlays::IsShown() const {
    Engine::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void DebugOverlays::SetShown(bool shown) {
    if (Engine::Node* panel = _panel.Get()) panel->SetActive(shown);
}

void DebugOverlays::Update() {
    if (Engine::Input::KeyDownThisFrame(TOGGLE_KEY)) SetShown(!IsShown());
}

}  // namespace Core::UI
