// The leaderboard screen against seeded bot players, on the embedded backend and over HTTP: the podium, the
// list of the rest and the own row, switching boards, failed fetches, untrusted display names, and another
// player's profile (their gear, a late answer for a player opened before).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/main/leaderboard/LeaderboardScreenTemplate.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "tests/game/main/leaderboard/LeaderboardFixture.h"

using namespace LeaderboardTest;
using Core::PlayFab::PlayFabMN;
using Engine::LogCapture;
using Inventory::Data::Item;
using Inventory::Enums::ItemType;
using Platform::Backend::PlayerLeaderboardEntry;
using Platform::Rig::CharacterRig;
using Platform::Rig::RigAppearance;
using Platform::Rig::RigLayer;
using Vantor::Leaderboard::LeaderboardScreenTemplate;
using Vantor::Leaderboard::TypeLeaderboardCategory;
using Vantor::Leaderboard::UILeaderboardController;
using Vantor::Leaderboard::UIPlayerLeaderboard;
using Vantor::Leaderboard::UIPlayerLeaderboardDetail;

namespace {

class LeaderboardScreenTest : public LeaderboardFixture {
protected:
    using EquipmentFixture::Ids;

    void TearDown() override {
        UILeaderboardController::Close();
        LeaderboardFixture::TearDown();
    }

    // Logs in and posts the player's own gold total, waiting until the backend holds it.
    void LogInWithGold(int gold) {
        LogIn();
        PlayFabMN::SetStatistic(UILeaderboardController::KEY_STATISTIC_TOTAL_GOLD, gold);
        const std::string me = MyId();
        ASSERT_TRUE(StepUntil([&] { return Service->Store().GetPosition("TOTAL_GOLD", me).has_value(); }));
    }

    // Opens the screen and waits until its first board is shown.
    UILeaderboardController* OpenScreen() {
        LeaderboardScreenTemplate::Register();
        UILeaderboardController::Open();
        auto screen = UILeaderboardController::Instance();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        // The board shows once both answers are in: then the first place or the own row is up.
        EXPECT_TRUE(StepUntil([&] { return Shown(screen->TopUIPlayerLeaderboards[0]) || Shown(screen->CurrentUIPlayerLeaderboard); }));
        Driver->Step(1);
        return screen.Get();
    }

    static std::vector<std::string> Ids(const std::vector<Vantor::Leaderboard::PlayerLeaderboardEntryExtended>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) ids.push_back(entry.Entry.PlayFabId);
        return ids;
    }
    static std::vector<std::string> Ids(const std::vector<PlayerLeaderboardEntry>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) ids.push_back(entry.PlayFabId);
        return ids;
    }
    static bool Shown(const Engine::Ref<UIPlayerLeaderboard>& row) { return row && row->GetNode().ActiveSelf(); }

    UIPlayerLeaderboardDetail& Profile(UILeaderboardController& screen) { return *screen.UiPlayerDetail.Get(); }

    LogCapture _logs;
};

}  // namespace

TEST_P(LeaderboardScreenTest, ThePodiumTheListAndTheOwnRowShowTheBoardWithTheSeededBots) {
    Service->SeedBots(12);
    LogInWithGold(25000);
    auto* screen = OpenScreen();
    ASSERT_TRUE(screen);
    const auto expected = Service->Store().GetLeaderboard("TOTAL_GOLD", 0, 10);
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(Ids(screen->PlayerLeaderboards(TypeLeaderboardCategory::TotalGold)), Ids(expected));

    ASSERT_EQ(screen->TopUIPlayerLeaderboards.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& row = screen->TopUIPlayerLeaderboards[i];
        ASSERT_TRUE(Shown(row));
        EXPECT_EQ(row->TxtRank->Content, std::to_string(i + 1));
        EXPECT_EQ(row->TxtName->Content, expected[i].DisplayName);
        EXPECT_EQ(row->TxtValue->Content, std::to_string(expected[i].StatValue));
    }
    // The list holds the entries after the podium: places 4 to 10.
    EXPECT_EQ(Ids(screen->UiLeaderboardView->Entries()),
              Ids(std::vector<PlayerLeaderboardEntry>(expected.begin() + 3, expected.end())));

    const int position = *Service->Store().GetPosition("TOTAL_GOLD", MyId());
    ASSERT_TRUE(Shown(screen->CurrentUIPlayerLeaderboard));
    EXPECT_EQ(screen->CurrentUIPlayerLeaderboard->TxtRank->Content, std::to_string(position + 1));
    EXPECT_EQ(screen->CurrentUIPlayerLeaderboard->TxtName->Content, PlayFabMN::GetName());
    EXPECT_EQ(screen->CurrentUIPlayerLeaderboard->TxtValue->Content, "25000");

    // A tap on the first place opens that player's profile.
    ASSERT_TRUE(Driver->Click("Top1"));
    EXPECT_TRUE(Profile(*screen).IsOpen());
    EXPECT_EQ(Profile(*screen).PlayerId(), expected[0].PlayFabId);
    ASSERT_TRUE(StepUntil([&] { return Profile(*screen).TxtName->Content == expected[0].DisplayName; }));
    Driver->Click("BtnCloseProfile");
    EXPECT_FALSE(Profile(*screen).IsOpen());

    // The diamond board: the player has no diamonds counted, so no own row.
    ASSERT_TRUE(Driver->Click("TglDiamond"));
    EXPECT_EQ(screen->LeaderboardCategory(), TypeLeaderboardCategory::TotalDiamond);
    const auto diamonds = Service->Store().GetLeaderboard("TOTAL_DIAMOND", 0, 10);
    // The own row goes when the diamond board is set up.
    ASSERT_TRUE(StepUntil([&] { return !Shown(screen->CurrentUIPlayerLeaderboard); }));
    EXPECT_EQ(screen->TopUIPlayerLeaderboards[0]->TxtName->Content, diamonds[0].DisplayName);
    EXPECT_EQ(screen->TopUIPlayerLeaderboards[0]->TxtValue->Content, std::to_string(diamonds[0].StatValue));
    // The gold board stays received.
    EXPECT_EQ(screen->PlayerLeaderboards(TypeLeaderboardCategory::TotalGold).size(), 10u);
}

TEST_P(LeaderboardScreenTest, WithTwoEntriesTheThirdPlaceIsHiddenAndTheListEmpty) {
    Service->SeedBots(1);
    LogInWithGold(70000);  // above any bot
    auto* screen = OpenScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Shown(screen->TopUIPlayerLeaderboards[0]));
    EXPECT_EQ(screen->TopUIPlayerLeaderboards[0]->TxtName->Content, PlayFabMN::GetName());
    EXPECT_TRUE(Shown(screen->TopUIPlayerLeaderboards[1]));
    EXPECT_FALSE(Shown(screen->TopUIPlayerLeaderboards[2]));
    EXPECT_TRUE(screen->UiLeaderboardView->Entries().empty());
    EXPECT_EQ(screen->CurrentUIPlayerLeaderboard->TxtRank->Content, "1");
}

TEST_P(LeaderboardScreenTest, AFailedFetchIsLoggedAndTheScreenShowsWhatArrived) {
    struct Case {
        const char* method;
        const char* line;
        bool boardShown;
        bool ownRowShown;
    };
    const Case cases[] = {{"GetLeaderboard", "Error get leaderboard: board down", false, true},
                          {"GetLeaderboardAroundPlayer", "Error get my rank: board down", true, false}};
    Service->SeedBots(5);
    LogInWithGold(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        _logs.Clear();
        Service->Faults().FailNext(c.method, 1, "board down");
        auto* screen = OpenScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(_logs.Contains(Engine::LogLevel::Error, c.line));
        EXPECT_EQ(Shown(screen->TopUIPlayerLeaderboards[0]), c.boardShown);
        EXPECT_EQ(Shown(screen->CurrentUIPlayerLeaderboard), c.ownRowShown);
        UILeaderboardController::Close();
        Driver->Step(1);
    }
}

TEST_P(LeaderboardScreenTest, DisplayNamesAreShownAsTheyStand) {
    const auto bots = Service->SeedBots(1);
    const std::string name = "{} %s {0:>9} <color=red>x</color>";
    Service->Store().SetDisplayName(bots[0], name);
    LogInWithGold(1);  // below the bot
    auto* screen = OpenScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->TopUIPlayerLeaderboards[0]->TxtName->Content, name);
    Profile(*screen).Open(bots[0]);
    ASSERT_TRUE(StepUntil([&] { return !Profile(*screen).TxtName->Content.empty(); }));
    EXPECT_EQ(Profile(*screen).TxtName->Content, name);
}

TEST_P(LeaderboardScreenTest, AProfileShowsTheOtherPlayersGearAndLeavesOutWhatItCannotRead) {
    const auto bots = Service->SeedBots(1);
    const std::string bot = bots[0];
    WritePublic(bot, "EQUIPMENT_ITEMS",
                Engine::Json::ToText(std::vector<Item>{Item("axe"), Item("helm_b"), Item("no_such_item")}));
    WritePublic(bot, "SHOW_EQUIPMENT_ITEMS", R"({"Helmet": false, "Wings": true})");
    WritePublic(bot, "ACHIEVEMENT_MISSIONS", R"([{"ID": "kill_100", "QuantityProgress": 57, "IsClaimed": false}])");
    WritePublic(bot, "EQUIPMENT_RUNES", R"([{"Id": "rune_x", "UniqueId": "u", "Level": 0}])");
    const auto level = Engine::Json::Value::parse(Service->Store().GetUserData(bot, {"LEVEL"}, true).at("LEVEL").Value);
    LogInWithGold(1);
    auto* screen = OpenScreen();
    ASSERT_TRUE(screen);
    auto& profile = Profile(*screen);
    profile.Open(bot);
    ASSERT_TRUE(StepUntil([&] { return profile.EquipmentItems().size() == 2 && !profile.TxtName->Content.empty(); }));
    EXPECT_EQ(Ids(profile.EquipmentItems()), (std::vector<std::string>{"axe", "helm_b"}));
    ASSERT_TRUE(profile.Slots.at(ItemType::Weapon)->Item());
    EXPECT_EQ(profile.Slots.at(ItemType::Weapon)->Item()->Id, "axe");
    ASSERT_TRUE(profile.Slots.at(ItemType::Helmet)->Item());
    EXPECT_EQ(profile.Slots.at(ItemType::Helmet)->Item()->Id, "helm_b");
    EXPECT_FALSE(profile.Slots.at(ItemType::Armor)->Item());
    // The helmet is in its slot but not on the character.
    const CharacterRig& rig = *profile.Character.Get();
    EXPECT_EQ(rig.Appearance().Look(RigLayer::Helmet), RigAppearance::EMPTY);
    EXPECT_EQ(rig.Appearance().Look(RigLayer::Weapon), CharacterRig::LookOfKey(RigLayer::Weapon, "axe"));
    EXPECT_EQ(profile.TxtAttack->Content, "25");
    EXPECT_EQ(profile.TxtHp->Content, "40");
    EXPECT_EQ(profile.TxtLevel->Content, std::to_string(level["Value"].get<int>()));
    // Without the mission table no record has a known kind: every achievement line shows 0.
    ASSERT_FALSE(profile.UiAchievementPlayerDetails.empty());
    for (const auto& row : profile.UiAchievementPlayerDetails) EXPECT_EQ(row->TxtQuantity->Content, "0");
    EXPECT_TRUE(profile.RuneProperties().empty());
    for (const auto& view : profile.UiRuneSlots) EXPECT_FALSE(view->ActiveSelf());

    // The stats popup lists the equipment totals.
    ASSERT_TRUE(Driver->Click("BtnInfoEquipment"));
    EXPECT_TRUE(profile.UiPropertiesDetail->IsOpen());
}

TEST_P(LeaderboardScreenTest, EachOpenStartsCleanAndAnswersForAnotherPlayerAreDropped) {
    const auto bots = Service->SeedBots(2);
    const std::string geared = bots[0], plain = bots[1];  // the second has no equipment record
    WritePublic(geared, "EQUIPMENT_ITEMS", Engine::Json::ToText(std::vector<Item>{Item("axe"), Item("plate")}));
    WritePublic(geared, "ACHIEVEMENT_MISSIONS", "[]");
    WritePublic(plain, "SHOW_EQUIPMENT_ITEMS", "{{ not json");
    const std::string plainName = Service->Store().FindPlayer(plain)->DisplayName;
    LogInWithGold(1);
    auto* screen = OpenScreen();
    ASSERT_TRUE(screen);
    auto& profile = Profile(*screen);

    // The geared player first, then at once the plain one: the geared player's answers come in late.
    profile.Open(geared);
    profile.Open(plain);
    ASSERT_TRUE(StepUntil([&] { return profile.TxtName->Content == plainName && _logs.Contains("Profile: records of " + geared); }));
    Driver->Step(5);
    EXPECT_EQ(profile.PlayerId(), plain);
    EXPECT_TRUE(profile.EquipmentItems().empty());
    EXPECT_EQ(profile.TxtAttack->Content, "0");
    EXPECT_EQ(profile.TxtHp->Content, "0");
    EXPECT_FALSE(profile.Slots.at(ItemType::Weapon)->Item());

    // Shown in full, then another profile opened: nothing of the first stays while the second loads.
    profile.Open(geared);
    ASSERT_TRUE(StepUntil([&] { return profile.EquipmentItems().size() == 2; }));
    EXPECT_EQ(profile.TxtAttack->Content, "25");
    profile.Open(plain);
    EXPECT_TRUE(profile.EquipmentItems().empty());
    EXPECT_TRUE(profile.TxtName->Content.empty());
    EXPECT_FALSE(profile.Slots.at(ItemType::Armor)->Item());
    EXPECT_EQ(profile.Character->Appearance().Look(RigLayer::Weapon), RigAppearance{}.Look(RigLayer::Weapon));
}

INSTANTIATE_TEST_SUITE_P(Transports, LeaderboardScreenTest, ::testing::Values(Transport::Embedded, Transport::Http),
                         TransportName);
