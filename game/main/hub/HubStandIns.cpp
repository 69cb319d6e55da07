/*
 * Registers a placeholder template for map selection, so that the screen can be made by name like
 * a finished one. RegisterTemplates passes the type and title to RegisterComing, which stores a
 * builder; the canvas, panel and label come into being only when that builder runs.
 */
#include "game/main/hub/HubStandIns.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/hub/HubLayout.h"

namespace Vantor::Main::StandIn {

namespace {

// A screen with its own canvas and a "coming" label; popups get a close button.
template <typename T>
void RegisterComing(const char* title, bool closeButton) {
    // The same name serves as the registry key and as the template's own name. The builder keeps
    // title as a bare pointer, so it must outlive the registration, as a string literal does.
    const std::string name = Core::UI::PlainTypeName(typeid(T));
    Core::UI::PanelTemplates::Register(name, {name, [title, closeButton](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = HubLayout::SCREEN_SORT_ORDER;
        Engine::Image* panel = Engine::Ui::CreateImage(root, "Panel", HubLayout::SCREEN_SIZE, HubLayout::SCREEN_CENTER,
                                                       HubLayout::SCREEN_COLOR);
        Engine::Ui::CreateText(panel->GetNode(), "TxtComing", std::string(title) + ": coming", 32, {440, 60});
        auto* screen = root.AddBehaviour<T>();
        if (closeButton)
            screen->BtnClosePanels.push_back(Engine::Ref<Engine::Button>(
                Engine::Ui::CreateButton(panel->GetNode(), "BtnClose", "X", {60, 60}, HubLayout::CLOSE_BUTTON)));
    }});
}

}  // namespace

void UIMapController::Init() { Engine::Log::Info("Stand-in: map selection Init"); }

void RegisterTemplates() {
    RegisterComing<UIMapController>("Map selection", true);
}

}  // namespace Vantor::Main::StandIn
