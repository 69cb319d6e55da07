/*
 * Builds, fills and removes a hint card. The template's build function creates the widgets and
 * passes them to SetWidgets, SetUp later copies the hint into them, and DestroyTutorialAsync
 * starts a routine that waits and then destroys the node.
 */
#include "game/core/ui/UITutorial.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Core::Tutorial {

Engine::Prefab UITutorial::DefaultPrefab() {
    return {"UITutorial", [](Engine::Node& node) {
                node.AddBehaviour<Engine::RectTransform>()->SizeDelta = {480.0f, 200.0f};
                auto* panel = node.AddBehaviour<Engine::Image>();
                panel->Color = {0.08f, 0.1f, 0.16f, 0.92f};
                Engine::Image* picture = Engine::Ui::CreateImage(node, "Picture", {96.0f, 96.0f}, {0.0f, 40.0f});
                Engine::Text* content =
                    Engine::Ui::CreateText(node, "Content", "", 24.0f, {440.0f, 60.0f}, {0.0f, -55.0f});
                // The card behaviour comes last because SetWidgets needs the widgets made above.
                node.AddBehaviour<UITutorial>()->SetWidgets(picture, content, panel);
            }};
}

void UITutorial::SetWidgets(Engine::Image* picture, Engine::Text* content, Engine::Image* panel) {
    _imgTutorial = Engine::Ref<Engine::Image>(picture);
    _txtContentTutorial = Engine::Ref<Engine::Text>(content);
    _imgPanel = Engine::Ref<Engine::Image>(panel);
}

void UITutorial::SetUp(const Core::Tutorial::TutorialInfo& info) {
    // The whole info is kept, as UITutorialMN finds an open card by its TypeTutorial.
    TutorialInfo = info;
    if (Engine::Image* picture = _imgTutorial.Get()) picture->Sprite = info.Sprite;
    if (Engine::Text* content = _txtContentTutorial.Get()) content->Content = info.Content;
}

void UITutorial::DestroyTutorialAsync(float delay) {
    // A delay of 1.2345 becomes 1234 milliseconds and so 1.234 seconds. Negative, infinite and NaN
    // delays become 0.
    const float milliseconds = std::isfinite(delay) ? std::max(0.0f, std::trunc(delay * 1000.0f)) : 0.0f;
    StartRoutine(DestroyAfter(milliseconds / 1000.0f));
}

Engine::Routine UITutorial::DestroyAfter(float seconds) {
    co_await Engine::Wait(seconds);
    DestroyNode();
}

}  // namespace Core::Tutorial
