// The leaderboard in the game's real window: the board of seeded players shows, and a click on the first
// place opens that player's profile with their gear, which shows in the saved frame.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/leaderboard/LeaderboardScreenTemplate.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "platform/rig/CharacterRig.h"
#include "tests/e2e/WindowInput.h"
#include "tests/support/BackendSandbox.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Vantor::Leaderboard::LeaderboardScreenTemplate;
using Vantor::Leaderboard::TypeLeaderboardCategory;
using Vantor::Leaderboard::UILeaderboardController;

namespace {

// Each item carries a single property, so the totals the profile shows can be traced to one item
// each: 30 from the sword and 100 from the plate. The Ids must match those in the gear record
// stored for the first player.
constexpr const char* CATALOGUE = R"({
  "DefaultItemSlot": 10,
  "StartItemDatas": [],
  "Items": [
    {"Id": "sword", "Name": "Sword", "Rarity": 3, "Type": 6, "Properties": [{"Id": 1, "Value": "30"}]},
    {"Id": "plate", "Name": "Plate", "Rarity": 5, "Type": 8, "Properties": [{"Id": 15, "Value": "100"}]}
  ]
})";

bool StepUntil(App& app, const std::function<bool()>& done) {
    return TestSupport::StepUntil([&app] { app.Step(1.0f / 60.0f); }, done, 3000);
}

}  // namespace

TEST(LeaderboardWindow, TheBoardShowsAndTheFirstPlaceOpensItsProfile) {
    // Declared before the app, so it is destroyed after it and the backend stays available while
    // the app shuts down.
    TestSupport::BackendSandbox sandbox;
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Tweens::Install(app);
    UiSystem::Install(app);
    Platform::Rig::CharacterRig::InstallDrawing(app);
    // The collection is static and may still hold another test's catalogue, so it is emptied
    // before this one is loaded.
    Inventory::ItemCollection::ResetForTests();
    Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(CATALOGUE, "window test catalogue"));

    sandbox.Service->SeedBots(6);
    // The leader is read before anyone logs in, and the checks below rely on that player still
    // being first when the board loads. The call to at(0) throws if seeding left the board empty.
    const auto top = sandbox.Service->Store().GetLeaderboard("TOTAL_GOLD", 0, 1).at(0);
    // The gear goes straight into the store under the leader's id. It is marked public because a
    // different player, the one logged in here, will read it.
    sandbox.Service->Store().UpdateUserData(
        top.PlayFabId,
        {{"EQUIPMENT_ITEMS", {R"([{"Id": "sword", "Count": 1}, {"Id": "plate", "Count": 1}])",
                              Platform::Backend::UserDataPermission::Public}}},
        {}, Time::UtcNow());

    app.GetRuntime().Instantiate("PlayFabMN", [](Node& n) {
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        n.AddBehaviour<PlayFabMN>(settings)->SetDestroyOnLoad(false);
    });
    // Being logged in is not enough: the player's name is awaited as well.
    ASSERT_TRUE(StepUntil(app, [] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));

    LeaderboardScreenTemplate::Register();
    UILeaderboardController::Open();
    auto screen = UILeaderboardController::Instance();
    ASSERT_TRUE(screen);
    // The entries arrive some frames after the screen opens, so the first place is read only once
    // the list is filled and one more frame has run.
    ASSERT_TRUE(StepUntil(app, [&] { return !screen->PlayerLeaderboards(TypeLeaderboardCategory::TotalGold).empty(); }));
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(screen->TopUIPlayerLeaderboards[0]->TxtName->Content, top.DisplayName);
    auto board = WindowTest::SavedFrame(app, "vantor_leaderboard_board");

    ASSERT_TRUE(WindowTest::ClickOn(app, "UILeaderboardController/Panel/Top1"));
    auto& profile = *screen->UiPlayerDetail.Get();
    ASSERT_TRUE(profile.IsOpen());
    // Waits for both gear items and the name, since the profile is already open before its data is
    // complete.
    ASSERT_TRUE(StepUntil(app, [&] { return profile.EquipmentItems().size() == 2 && !profile.TxtName->Content.empty(); }));
    app.Step(1.0f / 60.0f);
    auto shown = WindowTest::SavedFrame(app, "vantor_leaderboard_profile");
    ASSERT_TRUE(board && shown);
    EXPECT_EQ(profile.TxtName->Content, top.DisplayName);
    EXPECT_EQ(profile.TxtAttack->Content, "30");
    EXPECT_EQ(profile.TxtHp->Content, "100");

    // The profile covers the board: most of the middle of the screen changed.
    const int w = app.Width(), h = app.Height();
    int changed = 0, total = 0;
    // Samples every fourth pixel each way in the middle half of the frame. At 800 x 600 that is
    // 100 x 75 = 7500 samples, of which more than 1875 must differ.
    for (int y = h / 4; y < 3 * h / 4; y += 4)
        for (int x = w / 4; x < 3 * w / 4; x += 4, ++total) changed += board->PixelAt(x, y) != shown->PixelAt(x, y);
    EXPECT_GT(changed, total / 4);

    // The screen is closed and a frame stepped before the templates and catalogue are cleared.
    // There is no fixture here, so a failed ASSERT above skips these resets.
    UILeaderboardController::Close();
    app.Step(1.0f / 60.0f);
    Core::UI::PanelTemplates::Clear();
    Inventory::ItemCollection::ResetForTests();
    Input::Reset();
}
