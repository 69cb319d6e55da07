/*
 * Registers a template whose function builds the overlay on the node it is given; nothing is built
 * at registration. Calling it again replaces the entry of that name.
 */
#include "game/core/ui/LoadingOverlayTemplates.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"

namespace Core::Loading {

void RegisterLoadingOverlayTemplates() {
    Core::UI::PanelTemplates::Register(
        "UILoadingScene",
        {"UILoadingScene", [](Engine::Node& node) {
             node.AddBehaviour<Engine::RectTransform>()->Stretch();
             auto* cover = node.AddBehaviour<Engine::Image>();
             // Alpha 1 keeps what lies behind from showing through.
             cover->Color = {0.05f, 0.06f, 0.09f, 1.0f};
             Engine::Ui::CreateText(node, "Label", "Loading...", 36.0f, {400.0f, 60.0f}, {0.0f, -300.0f});
         }});
}

}  // namespace Core::Loading
