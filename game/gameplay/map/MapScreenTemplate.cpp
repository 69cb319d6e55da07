/*
 * Builds the map selection screen node by node and wires the created widgets into its controller.
 * Register stores a builder that finds the map table and passes it to Build. Build sizes the
 * scroll content from the number of maps, then gives the controller its references and a card
 * prefab. That prefab wraps CardPrefab and adds the placement in the row, so the cards themselves
 * are made later, from the prefab, under the scroll's content node.
 */
#include "game/gameplay/map/MapScreenTemplate.h"

#include "engine/core/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"

namespace Vantor::Map {

namespace {

constexpr glm::vec4 SHADE_COLOR{0.05f, 0.06f, 0.09f, 0.92f};
constexpr glm::vec4 CARD_COLOR{0.2f, 0.26f, 0.36f, 1.0f};
constexpr glm::vec4 ICON_COLOR{0.45f, 0.62f, 0.4f, 1.0f};
// Partly transparent, so the card stays visible under the lock overlay.
constexpr glm::vec4 BLOCK_COLOR{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 NEW_COLOR{0.9f, 0.25f, 0.2f, 1.0f};

// Deduces the widget type from the pointer, so the wiring below need not spell it out.
template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

}  // namespace

void MapScreenTemplate::Register(std::shared_ptr<const MapDataSO> data) {
    Core::UI::PanelTemplates::Register("UIMapController", {"UIMapController", [data](Engine::Node& root) {
                                           // The lambda shares ownership of the table, so it lives
                                           // as long as the registration. Without one, the load
                                           // waits until a screen is built.
                                           auto maps = data ? data : Engine::Assets::Load<MapDataSO>("maps");
                                           Build(root, maps);
                                       }});
}

Engine::Prefab MapScreenTemplate::CardPrefab() {
    return {"UIMap", [](Engine::Node& n) {
                auto* rect = n.AddBehaviour<Engine::RectTransform>();
                rect->SetSize({CARD_WIDTH, CARD_HEIGHT});
                Engine::Ui::CreateImage(n, "Back", {CARD_WIDTH, CARD_HEIGHT}, {0, 0}, CARD_COLOR)->RaycastTarget = false;
                auto* card = n.AddBehaviour<UIMap>();
                Engine::Image* icon = Engine::Ui::CreateImage(n, "Icon", {260, 260}, {0, 40}, ICON_COLOR);
                icon->RaycastTarget = false;
                card->_imgIcon = RefOf(icon);
                // The name starts empty, and the card keeps a reference through which it can be
                // filled from a map's data.
                card->_txtName = RefOf(Engine::Ui::CreateText(n, "Name", "", 30, {280, 50}, {0, -140}));
                Engine::Image* block = Engine::Ui::CreateImage(n, "Block", {CARD_WIDTH, CARD_HEIGHT}, {0, 0}, BLOCK_COLOR);
                block->RaycastTarget = false;
                // Created under the overlay's node, so the label belongs to the same subtree that
                // _objBlock refers to.
                Engine::Ui::CreateText(block->GetNode(), "Text", "Locked", 34, {260, 50}, {0, 40});
                card->_objBlock = RefOf(&block->GetNode());
                // Sits inside the top right corner: its right edge is at 100 + 40 = 140 of the
                // card's 150, its top at 165 + 18 = 183 of 190.
                Engine::Image* badge = Engine::Ui::CreateImage(n, "New", {80, 36}, {100, 165}, NEW_COLOR);
                badge->RaycastTarget = false;
                Engine::Ui::CreateText(badge->GetNode(), "Text", "NEW", 22, {80, 36});
                card->_objNew = RefOf(&badge->GetNode());
            }};
}

UIMapController* MapScreenTemplate::Build(Engine::Node& root, std::shared_ptr<const MapDataSO> data) {
    root.AddBehaviour<Engine::Canvas>()->SortOrder = SORT_ORDER;
    Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Ui::CreateBlocker(*panel, "Blocker");
    Engine::Ui::CreateImage(*panel, "Shade", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0}, SHADE_COLOR)
        ->RaycastTarget = false;
    Engine::Ui::CreateText(*panel, "Title", "Choose a map", 38, {500, 60}, {0, 380});

    // A null table counts as no maps, and the screen is still built, with an empty scroll.
    const size_t count = data ? data->MapDatas.size() : 0;
    // Room on each side that lets the end cards reach the centre: (540 - 300) / 2 = 120. For 3
    // maps the content is 240 + 300 + 2 x 340 = 1220 wide, which leaves 680 to scroll, exactly two
    // spacings. The test on count keeps the unsigned count - 1 from wrapping at 0; none or one map
    // gives 540, the width of the view.
    const float padding = (VIEW_WIDTH - CARD_WIDTH) * 0.5f;
    const float contentWidth =
        2 * padding + CARD_WIDTH + CARD_SPACING * static_cast<float>(count > 0 ? count - 1 : 0);
    Engine::ScrollView* scroll =
        Engine::Ui::CreateScrollView(*panel, "Scroll", {VIEW_WIDTH, 460}, {contentWidth, 460}, {0, 80}, false);
    scroll->Horizontal = true;
    scroll->Vertical = false;
    // The cards sit on the content's middle line, the first centred when the content is at its start.
    Engine::RectTransform* content = scroll->Content.Get();
    Engine::Node& cards = content->GetNode();

    Engine::Text* description = Engine::Ui::CreateText(*panel, "Description", "", 24, {480, 120}, {0, -230});
    Engine::Button* choose = Engine::Ui::CreateButton(*panel, "BtnChoose", "Choose", {220, 80}, {0, -340});
    Engine::Button* close = Engine::Ui::CreateButton(*panel, "BtnClose", "X", {64, 64}, {220, 420});

    auto* controller = root.AddBehaviour<UIMapController>();
    // The table is moved away here, so data is empty from this line on; the count had to be read
    // earlier.
    controller->_data = std::move(data);
    controller->_uiMapsContainer = RefOf(&cards);
    controller->_txtCurrentMapDescription = RefOf(description);
    controller->_btnChoose = RefOf(choose);
    controller->_scroll = RefOf(scroll);
    controller->BtnClosePanels.push_back(RefOf(close));
    Engine::Prefab card = CardPrefab();
    // Captures the card prefab and the padding by value, because the controller calls this after
    // Build has returned.
    controller->_prefabUIMap = {card.Name, [card, padding](Engine::Node& n) {
                                    // Must run first: it adds the RectTransform that is fetched
                                    // and placed below.
                                    card.Build(n);
                                    // Placed by its position under the container: the i-th card at padding
                                    // plus i spacings from the content's left edge.
                                    auto* rect = n.GetBehaviour<Engine::RectTransform>();
                                    const Engine::Node* parent = n.Parent();
                                    size_t index = 0;
                                    // Counts the other live siblings to get this card's index.
                                    // Those waiting to be destroyed are skipped, so a refilled row
                                    // starts again from the left. This relies on cards being made
                                    // one after another under a container that holds nothing else.
                                    for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
                                        if (parent->Child(i) != &n && !parent->Child(i)->IsDestroyPending()) ++index;
                                    // Anchored to the middle of the content's left edge, so x is
                                    // measured from there and y stays 0.
                                    rect->AnchorMin = rect->AnchorMax = {0.0f, 0.5f};
                                    // Card 0 lands at 120 + 150 = 270, half of the 540 view; card
                                    // 2 at 270 + 680 = 950, which is 270 short of the 1220
                                    // content's right end.
                                    rect->AnchoredPosition = {padding + CARD_WIDTH * 0.5f +
                                                                  CARD_SPACING * static_cast<float>(index),
                                                              0.0f};
                                }};
    return controller;
}

}  // namespace Vantor::Map
