// The rune tab in the game's real window: opened from its registered template, a tap on a rune of the grid
// and on Equip puts the rune into the first slot, which shows in the saved frame.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/RuneScreenTemplate.h"
#include "tests/e2e/WindowInput.h"

using namespace Engine;
using Vantor::Rune::RuneDataSO;
using Vantor::Rune::RuneScreenTemplate;
using Vantor::Rune::UIRuneController;

namespace {

// Slots open from level 0, so the test needs no account.
constexpr const char* TABLE = R"({
  "LevelChangedMaxRuneSlots": [{"Key": 0, "Value": 2}, {"Key": 5, "Value": 3}],
  "BgRuneRaritySprites": {"Legendary": "slot_Legendary"}, "IconRarityColors": {"Legendary": [1, 1, 1, 1]},
  "RuneDatas": [{"ID": "dragon", "Name": "Dragon", "Icon": "rune_5", "TypeRune": 0, "Rarity": 5,
                 "Info": {"Properties": [{"Id": 1, "Value": "40"}]}}]
})";

// Taps the middle of a widget through the window's event queue.
void Tap(App& app, Node& node) {
    UiSystem::Layout(app.GetRuntime());
    glm::vec2 at = Canvas::CanvasToScreen(NodeRect(node).Center());
    WindowTest::Click(app, int(at.x), int(at.y));
}

}  // namespace

TEST(RuneWindow, EquippingARuneFillsTheFirstSlot) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);
    Tweens::Install(app);
    RuneDataSO::ResetForTests();
    RuneDataSO::Init(RuneDataSO::FromText(TABLE, "window test runes"));
    ASSERT_TRUE(RuneDataSO::Instance());
    RuneScreenTemplate::Register();
    // No backend here: the records stay in memory (their writes are logged as refused).
    UIRuneController::GainInventoryItems({Vantor::Rune::Rune("dragon", 0)});
    UIRuneController::Open();
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    auto screen = UIRuneController::Instance();
    ASSERT_TRUE(screen);
    auto before = WindowTest::SavedFrame(app, "vantor_runes_before");
    Node& slot = screen->Slots[0]->GetNode();
    const glm::vec2 slotAt = Canvas::CanvasToScreen(NodeRect(slot).Center());

    Tap(app, screen->UiInventory->GetCellView(0)->UIElements[0]->GetNode());
    app.Step(1.0f / 60.0f);
    ASSERT_TRUE(screen->UiRuneDetail->IsOpen());
    Tap(app, screen->UiRuneDetail->BtnEquip->GetNode());
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    auto after = WindowTest::SavedFrame(app, "vantor_runes_after");
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(screen->UiRuneDetail->IsOpen());
    ASSERT_TRUE(screen->Slots[0]->Rune());
    EXPECT_EQ(screen->Slots[0]->Rune()->Id, "dragon");
    EXPECT_TRUE(UIRuneController::InventoryRunes.empty());
    ASSERT_EQ(UIRuneController::RunesProperties.size(), 1u);

    // The slot's square now shows the rune on its background.
    int changed = 0;
    for (int y = int(slotAt.y) - 30; y < int(slotAt.y) + 30; ++y)
        for (int x = int(slotAt.x) - 30; x < int(slotAt.x) + 30; ++x)
            changed += WindowTest::At(*before, x, y).DistanceTo(WindowTest::At(*after, x, y)) > 30;
    EXPECT_GT(changed, 400);

    UIRuneController::Close();
    app.Step(1.0f / 60.0f);
    UIRuneController::InventoryRunes.clear();
    UIRuneController::EquipmentRunes.clear();
    UIRuneController::RunesProperties.clear();
    Core::UI::PanelTemplates::Unregister("UIRuneController");
    RuneDataSO::ResetForTests();
    Input::Reset();
}
