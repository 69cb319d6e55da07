#pragma once
// RuneScreenTemplate: builds the rune tab in code: its own canvas with the row of equip slots (as many as the
// slot table's largest count), the stats button and the full-slots label, the inventory grid, and the rune
// detail and stats popups (hidden). Registered under "UIRuneController", so UIRuneController::Open makes it.
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/main/rune/UIRuneController.h"

namespace Vantor::Rune {

class RuneScreenTemplate {
public:
    // Registers the screen template (and the generated atlases it shows) with the screen registry.
    static void Register();
    // The screen template itself.
    static Engine::Prefab Prefab();
    // Makes one rune widget under `parent`.
    static UIRuneSlot* CreateSlot(Engine::Node& parent, const std::string& name, glm::vec2 position, float size = 80.0f);
};

}  // namespace Vantor::Rune
