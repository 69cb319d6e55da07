/*
 * Builds the reward effects in code and hands them out as factory functions that take a parent
 * node. Chest and Reveal share MakeEffect, which creates a stretched root, adds the effect
 * behaviour and lets BuildCommon fill in its parts; Coin builds its own root and assigns a picture
 * per resource. ItemSlot supplies the item slots. The bursts, the smoke and the close button are
 * created inactive, so they stay hidden until something activates them.
 */
#include "game/main/reward/RewardVfxTemplates.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "game/gameplay/monster/MonsterAtlas.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"

namespace Vantor::Shop {

namespace {

// Used for both the grid cells and the slots made by ItemSlot, so that a slot fills its cell.
constexpr float ITEM_SIZE = 110.0f;
constexpr const char* COIN_ATLAS = "coins";

Engine::Image* Decoration(Engine::Node& parent, const char* name, glm::vec2 size, glm::vec2 position,
                          glm::vec4 color) {
    Engine::Image* image = Engine::Ui::CreateImage(parent, name, size, position, color);
    // Decorations let taps through; BuildCommon switches this back on for the backdrop alone.
    image->RaycastTarget = false;
    return image;
}

// Rays of squares around the middle: the burst.
Engine::Node* Burst(Engine::Node& parent, const char* name, glm::vec4 color, int rays) {
    Engine::Node* burst = Engine::Ui::CreateRect(parent, name, {400, 400}, {0, 60});
    for (int i = 0; i < rays; ++i) {
        // The rays are spread evenly over the circle: 8 rays stand 45 degrees apart, 12 rays 30.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rays);
        // Each ray has three squares that shrink outwards: sizes 14, 10 and 6 at radii 60, 120 and
        // 180.
        for (int k = 1; k <= 3; ++k) {
            const float r = 60.0f * static_cast<float>(k);
            Decoration(*burst, "Spark", glm::vec2(18.0f - 4.0f * static_cast<float>(k)),
                       {r * std::cos(a), r * std::sin(a)}, color);
        }
    }
    burst->SetActive(false);
    return burst;
}

// The parts both reveal effects have, laid out on a full-screen root.
void BuildCommon(UIVfxReward& vfx, Engine::Node& root, bool containersShown) {
    Engine::Image* blur = Decoration(root, "Blur", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0}, {0, 0, 0, 0.78f});
    blur->GetNode().GetBehaviour<Engine::RectTransform>()->Stretch();
    blur->RaycastTarget = true;  // the backdrop takes the taps meant for the screen below
    vfx._blur = Engine::Ref<Engine::Node>(&blur->GetNode());
    vfx._light = Engine::Ref<Engine::Node>(&Decoration(root, "Light", {320, 320}, {0, 60}, {1.0f, 0.95f, 0.6f, 0.5f})->GetNode());
    Engine::Node* smoke = Engine::Ui::CreateRect(root, "Smoke", {300, 300}, {0, 40});
    for (int i = 0; i < 6; ++i) {
        // Six puffs, 60 degrees apart, on a flattened ring reaching 80 sideways and 50 up and
        // down.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 6.0f;
        Decoration(*smoke, "Puff", {90, 90}, {80 * std::cos(a), 50 * std::sin(a)}, {0.8f, 0.8f, 0.85f, 0.35f});
    }
    smoke->SetActive(false);
    vfx._vfxSmoke = Engine::Ref<Engine::Node>(smoke);
    vfx._vfxLowItem = Engine::Ref<Engine::Node>(Burst(root, "VfxLowItem", {0.6f, 0.85f, 1.0f, 0.9f}, 8));
    vfx._vfxHighItem = Engine::Ref<Engine::Node>(Burst(root, "VfxHighItem", {1.0f, 0.8f, 0.2f, 1.0f}, 12));

    Engine::Node* one = Engine::Ui::CreateRect(root, "OneItemContainer", {160, 160}, {0, 60});
    Engine::Node* multi = Engine::Ui::CreateRect(root, "MultiItemContainer", {500, 260}, {0, 60});
    auto* grid = multi->AddBehaviour<Engine::GridLayoutGroup>();
    // Four columns fit the 500 wide container: 4 * 110 + 3 * 12 + 20 of padding is 496. Two rows
    // need 2 * 110 + 12 + 20 = 252 of its 260, so eight items fit at this cell size.
    grid->CellSize = {ITEM_SIZE, ITEM_SIZE};
    grid->CellSpacing = {12, 12};
    grid->Columns = 4;
    grid->Alignment = Engine::UiLayoutAlign::Center;
    grid->Padding = {.Left = 10, .Right = 10, .Top = 10, .Bottom = 10};
    // The flag is false for the chest and true for the reveal, so the chest effect starts with
    // both containers hidden.
    one->SetActive(containersShown);
    multi->SetActive(containersShown);
    vfx._oneItemContainer = Engine::Ref<Engine::Node>(one);
    vfx._multiItemContainer = Engine::Ref<Engine::Node>(multi);

    Engine::Button* close = Engine::Ui::CreateButton(root, "BtnClose", "Tap to collect", {260, 70}, {0, -300});
    close->GetNode().SetActive(false);
    vfx._btnClose = Engine::Ref<Engine::Button>(close);
    vfx._speedItemFly = 1.5f;
    vfx._minScaleItem = 0.3f;
}

// Creates an effect of type T and returns the behaviour set on its root. The builder captures vfx
// by reference, so this relies on Instantiate running it before it returns.
template <typename T>
T* MakeEffect(Engine::Node& parent, const char* name, bool chest) {
    T* vfx = nullptr;
    parent.GetRuntime().Instantiate(
        name,
        [&](Engine::Node& root) {
            root.AddBehaviour<Engine::RectTransform>()->Stretch();
            vfx = root.AddBehaviour<T>();
            BuildCommon(*vfx, root, !chest);
            // Decided at compile time: only UIVfxOpenChest gets the Chest picture, and the other
            // type needs no _spriteChest field.
            if constexpr (std::is_same_v<T, UIVfxOpenChest>) {
                Engine::Image* picture = Decoration(root, "Chest", {180, 150}, {0, 40}, {0.72f, 0.45f, 0.2f, 1});
                vfx->_spriteChest = Engine::Ref<Engine::Image>(picture);
            }
            // The item places come above the bursts, the close button on top.
            vfx->_oneItemContainer->SetSiblingIndex(root.ChildCount());
            // Each call moves its node behind the children already there, so the order of the
            // three calls is the final order: single container, grid, close button.
            vfx->_multiItemContainer->SetSiblingIndex(root.ChildCount());
            vfx->_btnClose->GetNode().SetSiblingIndex(root.ChildCount());
        },
        &parent);
    return vfx;
}

bool RegisterCoins() {
    Engine::Sprite probe;
    // gold_0 stands for the whole atlas: once it resolves, the file is not loaded again.
    if (Engine::UiSprites::Resolve(COIN_ATLAS, "gold_0", probe)) return true;
    auto atlas = Engine::Atlas::Load((Monster::MonsterAtlas::ArtDir() / "coins.json").string());
    // A failure is not remembered, so the next coin effect tries the load again.
    if (!atlas) return false;
    Engine::UiSprites::RegisterAtlas(COIN_ATLAS, std::make_shared<const Engine::Atlas>(std::move(*atlas)));
    return true;
}

}  // namespace

UIVfxOpenChest::Template RewardVfxTemplates::Chest() {
    return [](Engine::Node& parent) { return MakeEffect<UIVfxOpenChest>(parent, "UIVfxOpenChest", true); };
}

UIVfxOpenItem::Template RewardVfxTemplates::Reveal() {
    return [](Engine::Node& parent) { return MakeEffect<UIVfxOpenItem>(parent, "UIVfxOpenItem", false); };
}

UIVfxOpenChest::SlotTemplate RewardVfxTemplates::ItemSlot() {
    // The icons are registered when ItemSlot is called, not for each slot; a failure is only
    // logged and the slot factory is still returned.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Item icons unavailable: no icons atlas");
    return [](Engine::Node& parent) {
        return Equipment::EquipmentScreenTemplate::CreateSlot(parent, "RewardItem", {0, 0}, ITEM_SIZE);
    };
}

MainBase::UIVfxCoin::Template RewardVfxTemplates::Coin() {
    return [](Engine::Node& parent) {
        // Runs for each effect, and a failure does not stop it: the effect is still built and
        // returned.
        if (!RegisterCoins()) Engine::Log::Warning("Coin pictures unavailable: no coins atlas");
        MainBase::UIVfxCoin* vfx = nullptr;
        parent.GetRuntime().Instantiate(
            "UIVfxCoin",
            [&](Engine::Node& root) {
                root.AddBehaviour<Engine::RectTransform>()->Stretch();
                vfx = root.AddBehaviour<MainBase::UIVfxCoin>();
                using Main::TypeResource;
                vfx->_sprites[TypeResource::GOLD] = {COIN_ATLAS, "gold_0", {1, 1, 1, 1}};
                vfx->_sprites[TypeResource::EXP] = {COIN_ATLAS, "exp_0", {1, 1, 1, 1}};
                // Diamonds and energy reuse the gold_0 picture with a colour of their own, so
                // gold_0 and exp_0 are enough for the four resources here.
                vfx->_sprites[TypeResource::DIAMOND] = {COIN_ATLAS, "gold_0", {0.45f, 0.85f, 1.0f, 1}};
                vfx->_sprites[TypeResource::ENERGY] = {COIN_ATLAS, "gold_0", {0.5f, 1.0f, 0.45f, 1}};
            },
            &parent);
        return vfx;
    };
}

}  // namespace Vantor::Shop
