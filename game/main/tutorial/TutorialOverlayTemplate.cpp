/*
 * Builds the tutorial overlay's node tree under a given root and hands its widgets to the
 * behaviours that drive it. Register only stores Build under the screen's name; the nodes are made
 * when Build is called. The blockers must exist before the highlight's SetUp, and the controller
 * is wired last because it takes the widgets made earlier. HEIGHTS feeds both the place nodes and
 * the controller's height map, which keeps the two in step.
 */
#include "game/main/tutorial/TutorialOverlayTemplate.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/tutorial/HighlightOverlay4Rects.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Tutorial {

namespace {

constexpr glm::vec4 SHADE{0.0f, 0.0f, 0.0f, 0.72f};
constexpr const char* ICONS = "icons";
// The guide's heights, from the canvas centre.
constexpr std::array<std::pair<PositionCharacter, float>, 5> HEIGHTS{{{PositionCharacter::Top, 320.0f},
                                                                      {PositionCharacter::MidTop, 160.0f},
                                                                      {PositionCharacter::Mid, 0.0f},
                                                                      {PositionCharacter::MidBot, -160.0f},
                                                                      {PositionCharacter::Bot, -320.0f}}};

void Build(Engine::Node& root) {
    using namespace Engine;
    root.AddBehaviour<Canvas>()->SortOrder = TutorialOverlayTemplate::SORT_ORDER;
    auto* group = root.AddBehaviour<CanvasGroup>();
    const glm::vec2 size = Canvas::REFERENCE_RESOLUTION;

    // Until the step is laid out the whole canvas is shaded.
    std::array<RectTransform*, 4> blurs{};
    // The order must match ABOVE, BELOW, LEFT and RIGHT, because Highlight pairs its layouts with
    // the blockers by index.
    const char* names[] = {"BlurAbove", "BlurBelow", "BlurLeft", "BlurRight"};
    for (size_t i = 0; i < blurs.size(); ++i) {
        Image* blur = Ui::CreateImage(root, names[i], i == 0 ? size : glm::vec2(0.0f), {0, 0}, SHADE);
        blurs[i] = blur->GetNode().GetBehaviour<RectTransform>();
    }
    auto* highlight = root.AddBehaviour<HighlightOverlay4Rects>();
    highlight->SetUp(blurs, &root);

    // The places are plain rectangles used as markers: the controller moves the guide to the
    // centre of the one chosen, so their 10 by 10 size does not matter.
    Node* places = Ui::CreateRect(root, "Places", size);
    Node* placeOf[5] = {};
    for (size_t i = 0; i < HEIGHTS.size(); ++i)
        placeOf[i] = Ui::CreateRect(*places, "Place" + std::to_string(i), {10, 10}, {0, HEIGHTS[i].second});

    // The guide: a portrait with a speech panel holding the text; its pivot is the panel's centre.
    Image* character = Ui::CreateImage(root, "Character", {520, 190}, {0, HEIGHTS[0].second},
                                       {0.10f, 0.12f, 0.18f, 0.96f});
    // Left out of pointer hits so that the guide's panel does not catch a press meant for a widget
    // beneath it.
    character->RaycastTarget = false;
    Image* portrait = Ui::CreateImage(character->GetNode(), "Portrait", {96, 96}, {-200, 30}, {1, 1, 1, 1}, ICONS);
    portrait->Cell = "profile";
    portrait->RaycastTarget = false;
    // Text and portrait sit side by side: the text spans x -140 to 250, while the portrait ends at
    // -152.
    Text* text = Ui::CreateText(character->GetNode(), "TxtDescription", "", 20, {390, 180}, {55, 0});
    text->Align = UiTextAlign::Left;

    // The hand: an arrow whose tip (its pivot) touches the point it shows.
    Image* hand = Ui::CreateImage(root, "Hand", {72, 72}, {0, 0}, {1, 0.92f, 0.35f, 1}, ICONS);
    hand->Cell = "pointer";
    hand->RaycastTarget = false;
    // With the pivot in the middle of the right edge, the 72 wide image lies wholly to the left of
    // the point it is moved to.
    hand->GetNode().GetBehaviour<RectTransform>()->Pivot = {1.0f, 0.5f};
    hand->GetNode().SetActive(false);

    auto* controller = root.AddBehaviour<UITutorialController>();
    controller->SetWidgets(highlight, &hand->GetNode(), text, &character->GetNode(), group);
    // A height without a place here would leave the guide where it was built and log an error in
    // the controller's SetUp.
    for (size_t i = 0; i < HEIGHTS.size(); ++i) controller->SetPositionCharacter(HEIGHTS[i].first, placeOf[i]);
}

}  // namespace

// A missing icons atlas only logs a warning; the template is registered either way.
void TutorialOverlayTemplate::Register() {
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Tutorial: no icons atlas for the guide");
    Core::UI::PanelTemplates::Register("UITutorialController", {"UITutorialController", Build});
}

}  // namespace Vantor::Tutorial
