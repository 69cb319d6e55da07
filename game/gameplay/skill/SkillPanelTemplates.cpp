/*
 * Builds the skill widgets in code, from the inside out: an icon with its pips, a card holding
 * such an icon, and the choice panel holding the cards. Each builder creates the nodes, adds the
 * behaviour that drives them and stores references to the parts in that behaviour's fields. The
 * panel builder registers the icon atlas first and ends by hiding the panel, while its controller
 * sits on the root.
 */
#include "game/gameplay/skill/SkillPanelTemplates.h"

#include <memory>

#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "game/gameplay/monster/MonsterAtlas.h"

namespace Vantor::Skill {

namespace {

constexpr glm::vec4 CARD_COLOR{0.16f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 PIP_OFF{0.25f, 0.25f, 0.3f, 1.0f};
constexpr glm::vec4 PIP_ON{1.0f, 0.8f, 0.2f, 1.0f};

}  // namespace

// The rect is the icon plus 4 units of gap plus the pip row, with both parts placed around its
// centre. For size 40 the pips are 5 wide, the rect is 49 high, the picture is centred at 4.5 and
// the pips at -22, so both meet the rect's edges.
UISkill* SkillPanelTemplates::BuildSkillIcon(Engine::Node& node, float size) {
    // Size 40 gives a step of 40 / 6.4 = 6.25 and pips of 5, leaving 1.25 between neighbours.
    float step = size / (PIPS + 0.4f);  // the pips as wide as the icon
    float pip = step * 0.8f;
    // A node may come with a rect already, as the card's icon node does, so an existing one is
    // resized and not doubled.
    auto* rect = node.GetBehaviour<Engine::RectTransform>();
    if (!rect) rect = node.AddBehaviour<Engine::RectTransform>();
    rect->SetSize({size, size + pip + 4});
    auto* icon = node.AddBehaviour<UISkill>();
    Engine::Image* image = Engine::Ui::CreateImage(node, "Icon", {size, size}, {0, (pip + 4) / 2});
    // The picture and the pips take no pointer hits, so that a click on them can reach the card's
    // button behind.
    image->RaycastTarget = false;
    icon->ImgIcon = Engine::Ref<Engine::Image>(image);
    for (int i = 0; i < PIPS; ++i) {
        // Centres the row on 0: for six pips the factors run from -2.5 to 2.5.
        float x = (static_cast<float>(i) - (PIPS - 1) / 2.0f) * step;
        Engine::Toggle* toggle =
            Engine::Ui::CreateToggle(node, "Level" + std::to_string(i), {pip, pip}, {x, -(size + 4) / 2});
        // The pips only display the level; the player cannot switch them.
        toggle->Interactable = false;
        if (auto* back = toggle->GetNode().GetBehaviour<Engine::Image>()) {
            back->Color = PIP_OFF;
            back->RaycastTarget = false;
        }
        if (Engine::Node* mark = toggle->Checkmark.Get())
            if (auto* markImage = mark->GetBehaviour<Engine::Image>()) {
                markImage->Color = PIP_ON;
                markImage->RaycastTarget = false;
            }
        // Pushed in order from the left, so index i in TglLevels is the pip named Level i.
        icon->TglLevels.emplace_back(toggle);
    }
    return icon;
}

Engine::Prefab SkillPanelTemplates::SkillIconPrefab() {
    return {"UISkill", [](Engine::Node& n) { BuildSkillIcon(n, STRIP_ICON_SIZE); }};
}

UISkillDetail* SkillPanelTemplates::BuildSkillCard(Engine::Node& parent, const char* name,
                                                   glm::vec2 position) {
    // The whole card is the button, with an empty label because the name and description get their
    // own texts below.
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, "", {500, 180}, position);
    Engine::Node& card = button->GetNode();
    if (auto* back = card.GetBehaviour<Engine::Image>()) back->Color = CARD_COLOR;
    auto* detail = card.AddBehaviour<UISkillDetail>();
    detail->BtnChoose = Engine::Ref<Engine::Button>(button);

    // BuildSkillIcon resizes this 96 by 96 rect to 96 by 112 to make room for the pips.
    Engine::Node* iconNode = Engine::Ui::CreateRect(card, "Skill", {96, 96}, {-180, 0});
    detail->UiSkill = Engine::Ref<UISkill>(BuildSkillIcon(*iconNode, 96));

    Engine::Text* title = Engine::Ui::CreateText(card, "Name", "", 28, {340, 40}, {70, 55});
    title->Align = Engine::UiTextAlign::Left;
    detail->TxtName = Engine::Ref<Engine::Text>(title);
    Engine::Text* description = Engine::Ui::CreateText(card, "Description", "", 18, {340, 110}, {70, -25});
    description->Align = Engine::UiTextAlign::Left;
    description->Color = {0.85f, 0.88f, 0.95f, 1.0f};
    detail->TxtDescription = Engine::Ref<Engine::Text>(description);
    return detail;
}

UISkillsController* SkillPanelTemplates::BuildSkillsPanel(Engine::Runtime& runtime) {
    RegisterIcons();
    // Filled in through the lambda's reference capture, so the return value relies on Instantiate
    // running the lambda before it comes back.
    UISkillsController* controller = nullptr;
    runtime.Instantiate("UISkillsController", [&](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = SORT_ORDER;
        Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
        Engine::Ui::CreateBlocker(*panel, "Blocker");
        Engine::Ui::CreateImage(*panel, "Shade", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0},
                                {0, 0, 0, 0.75f})
            ->RaycastTarget = false;
        Engine::Ui::CreateText(*panel, "Title", "Choose a skill", 36, {500, 50}, {0, 445});

        // Two rows of eleven icons hold every skill the hero can own.
        Engine::Node* strip = Engine::Ui::CreateRect(*panel, "OwnedSkills", {520, 110}, {0, 355});
        auto* grid = strip->AddBehaviour<Engine::GridLayoutGroup>();
        // Eleven columns need 11 * 40 + 10 * 6 = 500 of the strip's 520 units; a twelfth would
        // need 546. The cell height of 54 leaves room for the 49 of an icon with pips.
        grid->CellSize = {STRIP_ICON_SIZE, STRIP_ICON_SIZE * 1.25f + 4};
        grid->CellSpacing = {6, 4};

        Engine::Node* cards = Engine::Ui::CreateRect(*panel, "Cards", {500, 580}, {0, 0});
        std::vector<Engine::Ref<UISkillDetail>> details;
        // OFFERS must not exceed the number of names here, or the loop reads past the array. The
        // cards land at y 200, 0 and -200, which leaves 20 units between cards 180 high.
        const char* names[] = {"Card0", "Card1", "Card2"};
        for (int i = 0; i < UISkillsController::OFFERS; ++i)
            details.emplace_back(
                BuildSkillCard(*cards, names[i], {0, CARD_SPACING * static_cast<float>(1 - i)}));

        Engine::Button* roll = Engine::Ui::CreateButton(*panel, "Roll", "Re-roll", {220, 70}, {-30, -380});
        Engine::Text* count = Engine::Ui::CreateText(*panel, "RollCount", "", 30, {60, 70}, {115, -380});

        controller = root.AddBehaviour<UISkillsController>();
        controller->Panel = Engine::Ref<Engine::Node>(panel);
        controller->PrefabUISkill = SkillIconPrefab();
        controller->UiSkillsContainer = Engine::Ref<Engine::Node>(strip);
        controller->UiSkillDetails = details;
        controller->UiDetailSkillsContainer = Engine::Ref<Engine::Node>(cards);
        controller->BtnRoll = Engine::Ref<Engine::Button>(roll);
        controller->TxtRollCount = Engine::Ref<Engine::Text>(count);
        // Only the panel is switched off; the root with the controller stays active.
        panel->SetActive(false);
    });
    return controller;
}

bool SkillPanelTemplates::RegisterIcons() {
    Engine::Sprite probe;
    // One known sprite stands for the whole atlas: if it resolves, the file is not loaded again.
    // An atlas without that sprite would be reloaded on each call.
    if (Engine::UiSprites::Resolve(UISkill::ICON_ATLAS, "skill_SkillFireOrb", probe)) return true;
    auto path = Monster::MonsterAtlas::ArtDir() / (std::string(UISkill::ICON_ATLAS) + ".json");
    auto atlas = Engine::Atlas::Load(path.string());
    if (!atlas) return false;
    Engine::UiSprites::RegisterAtlas(UISkill::ICON_ATLAS,
                                     std::make_shared<const Engine::Atlas>(std::move(*atlas)));
    return true;
}

}  // namespace Vantor::Skill
