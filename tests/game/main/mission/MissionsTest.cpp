// Missions: progress fed from the game, added or set on every definition of a kind, the daily list starting
// again on each UTC calendar date, the sorted list with its rows, claims and their follow-ups, Go, and the
// mission table's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/main/shop/UIShopController.h"
#include "game/main/hub/HubTemplates.h"
#include "game/main/hub/UIBotController.h"
#include "tests/game/main/mission/MissionsFixture.h"
#include "tests/support/TestFiles.h"

using namespace MissionsTest;
using Engine::LogCapture;
using Engine::LogLevel;
using Inventory::Data::Item;

namespace {

using MissionsProgressTest = MissionsFixture;
using MissionsScreenTest = MissionsFixture;

}  // namespace

// Runs one mission per source event. An expected -1 means that the event must not even create a
// record, which is stricter than a progress of 0.
TEST_F(MissionsProgressTest, EachKindIsFedFromItsSource) {
    struct Case {
        TypeMission Type;
        std::function<void()> Feed;
        int Expected;
    };
    // The amounts show the rule behind each kind: 2.5 gold counts as 3, 35 experience is worth two
    // levels, and of helm, axe and cap all three count as items but only the first two as rare
    // ones. A single rare helm leaves the epic mission without a record.
    const std::vector<Case> cases{
        // Resource gains count rounded up; spending counts nothing.
        {TypeMission::CollectGold, [] { VantorResourcesMN::AdjustResource(TypeResource::GOLD, 2.5); }, 3},
        {TypeMission::CollectGold, [] { VantorResourcesMN::AdjustResource(TypeResource::GOLD, -50); }, -1},
        {TypeMission::CollectDiamond, [] { VantorResourcesMN::AdjustResource(TypeResource::DIAMOND, 7); }, 7},
        {TypeMission::UpgradeLevel, [] { VantorResourcesMN::AdjustResource(TypeResource::EXP, 35); }, 2},
        {TypeMission::WatchAds, [] { VantorResourcesMN::AdjustResource(TypeResource::ADS, 1); }, 1},
        // Item gains count in all and by rarity.
        {TypeMission::CollectItems,
         [] {
             UIEquipmentController::GainInventoryItems({Item("helm"), Item("axe"), Item("cap")});
         },
         3},
        {TypeMission::CollectRareItems,
         [] {
             UIEquipmentController::GainInventoryItems({Item("helm"), Item("axe"), Item("cap")});
         },
         2},
        {TypeMission::CollectEpicItems, [] { UIEquipmentController::GainInventoryItems({Item("helm")}); },
         -1},
        // The equipped totals set their missions.
        {TypeMission::IncreaseDamage, [] { UIEquipmentController::InitState(); }, 10},
        {TypeMission::IncreaseHeath,
         [] {
             // InitState puts the starting equipment on first. The plate is then the last
             // inventory item, so back() finds it, and the totals are recomputed after the equip
             // to feed its 100 into the mission.
             UIEquipmentController::InitState();
             UIEquipmentController::GainInventoryItems({Item("plate")});
             UIEquipmentController::Equip(UIEquipmentController::InventoryItems.back());
             UIEquipmentController::UpdateEquippedItemsEffects();
         },
         100},
    };
    StartManagers();
    // Installed once while empty. The loop swaps the definitions through the shared pointer, so
    // the controller sees the new list without another Init of the table.
    auto table = std::make_shared<MissionDataSO>();
    MissionDataSO::Init(table);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i) + ": " + NameOf(cases[i].Type));
        // Clears the lists in memory and the items, so InitState in a later case starts from the
        // sword again and not from the plate of an earlier one.
        UIMissionController::ResetForTests();
        UIEquipmentController::EquipmentItems.clear();
        UIEquipmentController::InventoryItems.clear();
        // Each case has an ID of its own, because achievement records can come back from the saved
        // data after a reset and would otherwise add to the next case.
        const std::string id = "m" + std::to_string(i);
        // The target of 1000 lies far above the highest expected value, 100, so no case completes
        // its mission.
        table->MissionDatas = {Def(id, cases[i].Type, ACHIEVEMENT, 1000)};
        UIMissionController::Init();
        cases[i].Feed();
        EXPECT_EQ(Progress(id), cases[i].Expected);
    }
}

// Covers how one update spreads over the definitions of its kind, how set mode differs from
// adding, and when the two records are written.
TEST_F(MissionsProgressTest, AKindAdvancesEveryDefinitionAndEveryUpdateSavesBothRecords) {
    StartMissions({Def("kill_daily", TypeMission::KillMonster, DAILY, 10),
                   Def("boss", TypeMission::KillBoss, ACHIEVEMENT, 5),
                   Def("kill_forever", TypeMission::KillMonster, ACHIEVEMENT, 100),
                   Def("damage", TypeMission::IncreaseDamage, ACHIEVEMENT, 50)});
    // An amount of 0 creates no record, so kill_daily stays at -1, while the boss kills in the
    // same call do count.
    UIMissionController::IncreaseMissionProgress({{TypeMission::KillMonster, 0}, {TypeMission::KillBoss, 3}});
    EXPECT_EQ(Progress("kill_daily"), -1);
    EXPECT_EQ(Progress("boss"), 3);
    EXPECT_TRUE(Cached(UIMissionController::KEY_DAILY_MISSIONS).empty());
    ASSERT_EQ(Cached(UIMissionController::KEY_ACHIEVEMENT_MISSIONS).size(), 1u);

    // The same kind may appear twice in one update and both amounts count: 4 + 2 = 6, for the
    // daily and the achievement definition alike.
    UIMissionController::IncreaseMissionProgress(
        {{TypeMission::KillMonster, 4}, {TypeMission::KillMonster, 2}});
    EXPECT_EQ(Progress(UIMissionController::DailyMissions(), "kill_daily"), 6);
    EXPECT_EQ(Progress(UIMissionController::AchievementMissions(), "kill_forever"), 6);
    // Set mode replaces, and takes a lower value too.
    UIMissionController::SetMissionProgress(false, {{TypeMission::IncreaseDamage, 40}});
    UIMissionController::SetMissionProgress(false, {{TypeMission::IncreaseDamage, 25}});
    EXPECT_EQ(Progress("damage"), 25);
    // An empty update still writes both records.
    Core::PlayFab::PlayFabMN::SetUserData(UIMissionController::KEY_DAILY_MISSIONS, std::string("stale"));
    // The cached record was just overwritten with a text that is no list. Finding one record again
    // afterwards proves that the empty update wrote it.
    UIMissionController::IncreaseMissionProgress({});
    EXPECT_EQ(Cached(UIMissionController::KEY_DAILY_MISSIONS).size(), 1u);
    // The cache changes at once but the store only later, so this steps until both hold the same
    // text. The key is looked up with count first, because at would throw while it is absent.
    ASSERT_TRUE(StepUntil([&] {
        auto stored = _sandbox->Service->Store().GetUserData(
            Platform::Backend::BackendClient::Default().PlayerId(), {}, false);
        return stored.count(UIMissionController::KEY_ACHIEVEMENT_MISSIONS) &&
               stored.at(UIMissionController::KEY_ACHIEVEMENT_MISSIONS).Value ==
                   Core::PlayFab::PlayFabMN::GetJsonUserData(UIMissionController::KEY_ACHIEVEMENT_MISSIONS);
    }));
}

// Checks the daily reset along two paths, a new login and a run that passes midnight, with the
// achievement as the control that must never reset.
TEST_F(MissionsProgressTest, TheDailyListStartsAgainOnEachNewUtcDate) {
    struct Case {
        const char* Saved;
        const char* Later;
        bool Kept;
    };
    // The pairs rule out shortcuts. Two seconds across midnight make a new day, while almost
    // sixteen hours within one date do not, so elapsed time cannot decide. The pairs a year apart
    // and the leap years rule out comparing only the day and month or the day of the year.
    const Case cases[] = {
        {"2026-05-01T08:00:00Z", "2026-05-01T23:59:59Z", true},
        {"2026-05-01T23:59:59Z", "2026-05-02T00:00:01Z", false},
        {"2026-12-31T22:00:00Z", "2027-01-01T01:00:00Z", false},  // New Year
        {"2026-05-01T08:00:00Z", "2027-05-01T08:00:00Z", false},  // the same day a year later
        {"2028-02-28T12:00:00Z", "2028-02-29T12:00:00Z", false},
        {"2028-02-29T00:00:00Z", "2028-02-29T23:00:00Z", true},
        {"2028-02-29T12:00:00Z", "2028-03-01T00:00:00Z", false},
        {"2027-03-01T12:00:00Z", "2028-02-29T12:00:00Z", false},  // day 60 of both years
    };
    StartMissions({Def("daily", TypeMission::KillMonster, DAILY, 100),
                   Def("forever", TypeMission::KillMonster, ACHIEVEMENT, 100)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Saved) + " -> " + c.Later);
        // A login on the day of the save, progress made, then the next login later.
        SetClock(c.Saved);
        // The daily list is emptied both in memory and in the saved data, since Init would
        // otherwise bring back the previous case's progress.
        UIMissionController::ResetForTests();
        Core::PlayFab::PlayFabMN::SetUserData(UIMissionController::KEY_DAILY_MISSIONS,
                                              std::vector<Mission>{});
        UIMissionController::Init();
        // Achievements are not emptied between cases, so each case measures from where the last
        // one stopped. The first case has no record yet, and its -1 is taken as 0.
        const int forever = std::max(0, Progress(UIMissionController::AchievementMissions(), "forever"));
        UIMissionController::IncreaseMissionProgress({{TypeMission::KillMonster, 5}});
        SetClock(c.Later);
        // Stands for the next login. No reset comes before it, so keeping or dropping the daily
        // list is decided by the date alone.
        UIMissionController::Init();
        EXPECT_EQ(Progress(UIMissionController::DailyMissions(), "daily"), c.Kept ? 5 : -1);
        EXPECT_EQ(Progress(UIMissionController::AchievementMissions(), "forever"), forever + 5);

        // Within one run past midnight: the next progress lands on a fresh daily list, stamped today.
        SetClock(c.Saved);
        // The clock goes back to the day of the save. When the dates match, the 5 from above is
        // still there, so the total becomes 5 + 5 + 1 = 11. Otherwise the list was dropped, and
        // only the 1 made on the later date may remain.
        UIMissionController::Init();
        UIMissionController::IncreaseMissionProgress({{TypeMission::KillMonster, 5}});
        SetClock(c.Later);
        UIMissionController::IncreaseMissionProgress({{TypeMission::KillMonster, 1}});
        EXPECT_EQ(Progress(UIMissionController::DailyMissions(), "daily"), c.Kept ? 11 : 1);
        // The saved list must agree with the one in memory, and hold a single record: the fresh
        // list replaces the old one and is not appended to it.
        const auto stored = Cached(UIMissionController::KEY_DAILY_MISSIONS);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].QuantityProgress, c.Kept ? 11 : 1);
    }
}

TEST_F(MissionsProgressTest, TheCountdownRunsToTheNextUtcMidnight) {
    // At midnight itself a full day is left, so the text reads 24h and not 00h. The last case
    // carries through all three fields: 12:34:56 plus 11:25:04 is 24:00:00.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-05-01T18:30:00Z", "05h 30m 00s"},
        {"2026-05-01T23:59:59Z", "00h 00m 01s"},
        {"2026-12-31T00:00:00Z", "24h 00m 00s"},
        {"2028-02-29T12:34:56Z", "11h 25m 04s"},
    };
    for (const auto& [now, text] : cases)
        EXPECT_EQ(UtcDay::FormatCountdown(UtcDay::SecondsToNextMidnight(*Engine::Json::ParseDate(now))), text)
            << now;
}

// The definitions are listed in mixed order and named after the state they will reach, so a list
// left in table order would fail. The one named "claimed" starts out claimable and is claimed
// halfway through.
TEST_F(MissionsScreenTest, TheListSortsByStateAndRowsShowTheirProgress) {
    StartMissions(
        {Def("not_started", TypeMission::KillBoss, DAILY, 5), Def("claimed", TypeMission::PlayMap, DAILY, 1),
         Def("in_progress", TypeMission::KillMonster, DAILY, 10),
         Def("complete", TypeMission::CompleteDaily, DAILY, 2),
         Def("claimable", TypeMission::SurviveTime, DAILY, 10),
         Def("a_claimed", TypeMission::ClearMap, ACHIEVEMENT, 1),
         Def("a_new", TypeMission::KillBoss, ACHIEVEMENT, 3, TypeRewardMission::Item, 1, ItemRarity::Rare),
         Def("a_ready", TypeMission::UnlockAllSkill, ACHIEVEMENT, 1, TypeRewardMission::Rune, 2,
             ItemRarity::Epic)});
    // Gives every state its example: 15 of 10 is claimable, 4 of 10 is in progress, and the boss
    // kinds get nothing, so they have no record at all.
    UIMissionController::IncreaseMissionProgress({{TypeMission::PlayMap, 1},
                                                  {TypeMission::KillMonster, 4},
                                                  {TypeMission::SurviveTime, 15},
                                                  {TypeMission::CompleteDaily, 2},
                                                  {TypeMission::ClearMap, 1},
                                                  {TypeMission::UnlockAllSkill, 1}});
    UIMissionController* screen = OpenScreen(DAILY);
    ASSERT_NE(screen, nullptr);
    // The completed CompleteDaily leads, followed by the claimable ones, those in progress and
    // those not started. Within one state the table order stays, which puts "claimed" before
    // "claimable".
    EXPECT_EQ(ShownIds(*screen),
              (std::vector<std::string>{"complete", "claimed", "claimable", "in_progress", "not_started"}));
    screen->Claim(*RowOf(*screen, "claimed"));
    EXPECT_TRUE(IsClaimed("claimed"));
    // The finished CompleteDaily stays first.
    EXPECT_EQ(ShownIds(*screen),
              (std::vector<std::string>{"complete", "claimable", "in_progress", "not_started", "claimed"}));
    EXPECT_TRUE(screen->_objDaily->ActiveSelf());
    EXPECT_FALSE(screen->_objAchievement->ActiveSelf());
    // Twelve hours left means that the clock stands at noon UTC here.
    EXPECT_EQ(screen->_txtTimeDaily->Content, "12h 00m 00s");

    // One row's expected look. Exactly one of the three flags is true in each case below: a row
    // offers the claim, offers the way to the mission, or shows that it is done.
    struct Shown {
        const char* Id;
        const char* Text;
        float Slider;
        bool Claim, Go, Claimed;
    };
    // The text shows the real count but the slider stops at full: 15/10 gives 1.0, not 1.5. A
    // mission without a record shows as 0/5.
    const Shown rows[] = {{"claimable", "15/10", 1.0f, true, false, false},
                          {"in_progress", "4/10", 0.4f, false, true, false},
                          {"not_started", "0/5", 0.0f, false, true, false},
                          {"claimed", "1/1", 1.0f, false, false, true}};
    for (const Shown& shown : rows) {
        SCOPED_TRACE(shown.Id);
        UIMission* row = RowOf(*screen, shown.Id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_txtQuantityProgress->Content, shown.Text);
        EXPECT_FLOAT_EQ(row->_sliderProgress->Value(), shown.Slider);
        EXPECT_EQ(row->_btnClaim->GetNode().ActiveSelf(), shown.Claim);
        EXPECT_EQ(row->_objReadyClaim->ActiveSelf(), shown.Claim);
        EXPECT_EQ(row->_btnGo->GetNode().ActiveSelf(), shown.Go);
        EXPECT_EQ(row->_objClaimed->ActiveSelf(), shown.Claimed);
    }
    // The claimable daily and the two finished achievements are still unclaimed, so both dots are
    // lit.
    EXPECT_TRUE(NotificationMN::IsActive(TypeNotification::MissionDaily));
    EXPECT_TRUE(NotificationMN::IsActive(TypeNotification::MissionAchievement));

    // Achievements: a claimed one sorts last; item and rune rewards show their looks.
    UIMissionController::OpenAchievementMission();
    // The open screen switches its category, which is why the same pointer is used from here on.
    Frames(1);
    EXPECT_EQ(ShownIds(*screen), (std::vector<std::string>{"a_claimed", "a_ready", "a_new"}));
    screen->Claim(*RowOf(*screen, "a_claimed"));
    EXPECT_EQ(ShownIds(*screen), (std::vector<std::string>{"a_ready", "a_new", "a_claimed"}));
    EXPECT_TRUE(screen->_objAchievement->ActiveSelf());
    UIMission* item = RowOf(*screen, "a_new");
    ASSERT_NE(item, nullptr);
    // An item reward swaps the plain reward image for the item control, so the two must not show
    // together.
    EXPECT_TRUE(item->_uiItemEquipmentControl->GetNode().ActiveSelf());
    EXPECT_FALSE(item->_imgReward->GetNode().ActiveSelf());
    UIMission* rune = RowOf(*screen, "a_ready");
    ASSERT_NE(rune, nullptr);
    EXPECT_TRUE(rune->_uiRuneSlot->GetNode().ActiveSelf());
    EXPECT_EQ(rune->_txtQuantityReward->Content, "2");
}

// Follows each kind of reward from the claim to the player's holdings, and checks which claims
// count towards CompleteDaily: other dailies do, the completion mission itself and achievements do
// not.
TEST_F(MissionsScreenTest, ClaimsPayTheirRewardAndCountTowardsTheDailyCompletion) {
    StartMissions(
        {Def("complete", TypeMission::CompleteDaily, DAILY, 1, TypeRewardMission::Diamond, 50),
         Def("kill", TypeMission::KillMonster, DAILY, 10, TypeRewardMission::Gold, 300),
         Def("boss", TypeMission::KillBoss, ACHIEVEMENT, 1, TypeRewardMission::Item, 2, ItemRarity::Rare),
         Def("win", TypeMission::ClearMap, ACHIEVEMENT, 1, TypeRewardMission::Energy, 5),
         Def("rune", TypeMission::PlayMap, ACHIEVEMENT, 1, TypeRewardMission::Rune, 3,
             ItemRarity::Uncommon)});
    UIMissionController::IncreaseMissionProgress({{TypeMission::KillMonster, 12},
                                                  {TypeMission::KillBoss, 1},
                                                  {TypeMission::ClearMap, 1},
                                                  {TypeMission::PlayMap, 1}});
    // The starting balances come from the login, so the checks below compare against these and not
    // against fixed amounts.
    const int gold = VantorResourcesMN::Gold(), diamonds = VantorResourcesMN::Diamond(),
              energy = VantorResourcesMN::Energy();
    UIMissionController* screen = OpenScreen(DAILY);
    ASSERT_NE(screen, nullptr);

    // A daily claim pays, counts one CompleteDaily (which it feeds through the gold listener too) and saves.
    screen->Claim(*RowOf(*screen, "kill"));
    EXPECT_EQ(VantorResourcesMN::Gold(), gold + 300);
    EXPECT_TRUE(IsClaimed("kill"));
    EXPECT_EQ(Progress("complete"), 1);
    // A claim only marks the record; the count stays at 12, beyond the 10 required, and is not
    // reset.
    EXPECT_EQ(Progress("kill"), 12);
    auto stored = Cached(UIMissionController::KEY_DAILY_MISSIONS);
    // The kill record was made first and the completion's only by the claim, so the claimed one is
    // at index 0.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].IsClaimed);
    // The same row again (or any row that is not claimable) pays nothing.
    LogCapture log;
    // The row is still in the list after its claim, so it is the claim itself that has to refuse
    // and warn, not the lookup.
    screen->Claim(*RowOf(*screen, "kill"));
    EXPECT_EQ(VantorResourcesMN::Gold(), gold + 300);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missions: kill cannot be claimed now"));
    // Claiming CompleteDaily itself does not count towards it.
    screen->Claim(*RowOf(*screen, "complete"));
    EXPECT_EQ(VantorResourcesMN::Diamond(), diamonds + 50);
    EXPECT_EQ(Progress("complete"), 1);

    // Achievements pay resources, items through the reveal and runes, and never count CompleteDaily.
    UIMissionController::OpenAchievementMission();
    Frames(1);
    screen->Claim(*RowOf(*screen, "win"));
    EXPECT_EQ(VantorResourcesMN::Energy(), energy + 5);
    screen->Claim(*RowOf(*screen, "boss"));
    // Two different Rare items must arrive, and the catalogue has exactly two, so this also shows
    // that one reward does not pay the same definition twice.
    ASSERT_EQ(UIEquipmentController::InventoryItems.size(), 2u);
    EXPECT_EQ(UIEquipmentController::InventoryItems[0].Params().Rarity, ItemRarity::Rare);
    EXPECT_NE(UIEquipmentController::InventoryItems[0].Id, UIEquipmentController::InventoryItems[1].Id);
    screen->Claim(*RowOf(*screen, "rune"));
    // The reward asks for three runes but only two uncommon ones exist, so two are granted and the
    // claim still goes through.
    EXPECT_TRUE(RunesGranted(2, ItemRarity::Uncommon));
    EXPECT_TRUE(IsClaimed("win") && IsClaimed("boss") && IsClaimed("rune"));
    EXPECT_EQ(Progress("complete"), 1);
    // All three achievements are claimed, so nothing is left to light the dot.
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::MissionAchievement));
    EXPECT_EQ(ShownIds(*screen).back(), "rune");
}

// Pressing Go either leaves the missions for the place where the kind is earned, or stays with the
// screen open. An error is logged only for kinds that lead nowhere.
TEST_F(MissionsScreenTest, GoLeadsToWhereTheKindIsFed) {
    enum class Tab { None, Shop, Equipment };
    struct Case {
        TypeMission Type;
        bool Closes;
        Tab Opens;  // the tab the tab bar opens, if any
    };
    // CompleteDaily stays open silently, since its progress comes from this very screen.
    // UpgradeLevel and the undefined value 555 stay open too, but log an error.
    const Case cases[] = {
        {TypeMission::CompleteDaily, false, Tab::None}, {TypeMission::KillMonster, true, Tab::None},
        {TypeMission::PlayMap, true, Tab::None},        {TypeMission::CollectRunes, true, Tab::Shop},
        {TypeMission::CollectDiamond, true, Tab::Shop}, {TypeMission::IncreaseMana, true, Tab::Equipment},
        {TypeMission::UpgradeLevel, false, Tab::None},  {TypeMission(555), false, Tab::None},
    };
    using Shop = Core::ResourcePanel::UIResourcePanelController<Vantor::Shop::UIShopController>;
    using Equipment = Core::ResourcePanel::UIResourcePanelController<UIEquipmentController>;
    StartMissions({});
    Vantor::Main::HubTemplates::Register();
    // The tabs are opened by the tab bar, so one has to exist before Go can reach the shop or the
    // equipment.
    _app->GetRuntime().Instantiate("TabBar",
                                   [](Engine::Node& n) { n.AddBehaviour<Vantor::Main::UIBotController>(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        UIMissionController* screen = OpenScreen(DAILY);
        ASSERT_NE(screen, nullptr);
        LogCapture log;
        screen->Go(c.Type);
        Frames(1);
        EXPECT_EQ(UIMissionController::IsOpen(), !c.Closes);
        EXPECT_EQ(Shop::IsOpen(), c.Opens == Tab::Shop);
        EXPECT_EQ(Equipment::IsOpen(), c.Opens == Tab::Equipment);
        const bool rejected = c.Type == TypeMission::UpgradeLevel || c.Type == TypeMission(555);
        EXPECT_EQ(log.Contains(LogLevel::Error, "typeMission"), rejected);
        // All three are closed whatever the case did, so a tab left open cannot pass for the next
        // case's result.
        UIMissionController::Close();
        Shop::Close();
        Equipment::Close();
        Frames(1);
    }
}

// The tutorial watches the state of the missions: an unclaimed achievement starts the claim step,
// and the claim itself moves it on.
TEST_F(MissionsScreenTest, TheTutorialAsksForAClaimThenPointsToTheShop) {
    using Vantor::Tutorial::TutorialSteps;
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    Vantor::Tutorial::TutorialOverlayTemplate::Register();
    StartMissions({Def("win", TypeMission::ClearMap, ACHIEVEMENT, 1)});
    UIMissionController::IncreaseMissionProgress({{TypeMission::ClearMap, 1}});
    UIMissionController* screen = OpenScreen(ACHIEVEMENT);
    // The step does not appear at once with the screen, so a few frames pass before the overlay is
    // checked.
    Frames(6);
    ASSERT_TRUE(UITutorialController::IsOpen());
    EXPECT_EQ(UITutorialController::TutorialInfo.TypeTutorial, TypeTutorial::ClaimMission);
    EXPECT_EQ(UITutorialController::TutorialInfo.Description,
              TutorialSteps::Step(TypeTutorial::ClaimMission).Text);
    // The highlight covers the whole list, while the hand must point at something that can be
    // pressed.
    EXPECT_EQ(UITutorialController::TutorialInfo.HighLight.Get(),
              screen->_uiMissionView->GetNode().GetBehaviour<Engine::RectTransform>());
    ASSERT_TRUE(UITutorialController::TutorialInfo.TargetHand);
    EXPECT_TRUE(UITutorialController::TutorialInfo.TargetHand->GetBehaviour<Engine::Button>());
    // The claim turns the achievement dot off: the step ends and the shop's comes.
    screen->Claim(*RowOf(*screen, "win"));
    Frames(7);
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::ClaimMission));
    ASSERT_TRUE(UITutorialController::IsOpen());
    EXPECT_EQ(UITutorialController::TutorialInfo.TypeTutorial, TypeTutorial::GoShop);
    // Closing the missions closes it too.
    screen->ClosePanel();
    Frames(1);
    EXPECT_FALSE(UITutorialController::IsOpen());
    // The shop was never opened, yet the step counts as done: leaving the missions is enough to
    // finish it.
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::GoShop));
}

// Writes each table to a file and loads it the way the game does, so parsing, checks and logged
// messages are covered together. A refused table must give null and name the field at fault.
TEST(MissionDataTest, TheTableIsCheckedAtLoad) {
    struct Case {
        const char* Json;
        const char* Problem;  // empty: loads
    };
    // A valid row that pays two items of rarity 2. It is used twice: it loads against a catalogue
    // with two such items and is refused against one with a single item.
    const char* row = R"({"ID": "a", "TypeMission": 100, "TypeMissionCategory": 0, "QuantityRequired": 5,
                          "RewardMissionInfo": {"TypeRewardMission": 4, "Quantity": 2, "Rarity": 2}})";
    // Must outlive the cases, because they keep pointers into its text.
    const std::string good = std::string(R"({"MissionDatas": [)") + row + "]}";
    const Case cases[] = {
        {good.c_str(), ""},
        {R"({"MissionDatas": [{"ID": "a", "TypeMission": 150}]})",
         "MissionDatas[0].TypeMission: 150 is no mission kind"},
        {R"({"MissionDatas": [{"ID": "a", "TypeMissionCategory": 2}]})",
         "MissionDatas[0].TypeMissionCategory: 2 is no category"},
        {R"({"MissionDatas": [{"ID": "", "RewardMissionInfo": {"Quantity": 1}}]})",
         "MissionDatas[0].ID: is empty"},
        {R"({"MissionDatas": [{"ID": "a", "RewardMissionInfo": {"Quantity": 1}}, {"ID": "a", "RewardMissionInfo": {"Quantity": 1}}]})",
         "MissionDatas[1].ID: \"a\" is used twice"},
        {R"({"MissionDatas": [{"ID": "a", "QuantityRequired": 0, "RewardMissionInfo": {"Quantity": 1}}]})",
         "MissionDatas[0].QuantityRequired: must be above 0"},
        {R"({"MissionDatas": [{"ID": "a", "RewardMissionInfo": {"TypeRewardMission": 9, "Quantity": 1}}]})",
         "MissionDatas[0].RewardMissionInfo.TypeRewardMission: 9 is no reward kind"},
        {R"({"MissionDatas": [{"ID": "a", "RewardMissionInfo": {"TypeRewardMission": 5, "Quantity": 1, "Rarity": 6}}]})",
         "MissionDatas[0].RewardMissionInfo.Rarity: 6 is no rarity"},
        // Two Rare items where the catalogue has one Rare definition.
        {good.c_str(),
         "MissionDatas[0].RewardMissionInfo: pays 2 Rare items but the catalogue has 1 of that rarity"},
    };
    // The rich catalogue has helm and axe at rarity 2, the poor one only helm, which turns the
    // same table from valid to invalid.
    auto rich = Inventory::ItemCollection::FromText(CATALOGUE, "catalogue");
    auto poor = Inventory::ItemCollection::FromText(
        R"({"Items": [{"Id": "helm", "Name": "Helm", "Rarity": 2, "Type": 9, "Properties": []}]})",
        "catalogue");
    ASSERT_TRUE(rich && poor);
    TempFolder folder;  // the tables are files of a data folder of their own
    const char* previous = std::getenv("VANTOR_DATA_DIR");
    // Copied at once, because the text behind getenv may change when the variable is set below.
    const std::string previousDir = previous ? previous : "";
    setenv("VANTOR_DATA_DIR", folder.Path.c_str(), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Json);
        const std::string name = "missions" + std::to_string(i);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before the load reads it.
        std::ofstream(folder.Path / (name + ".json")) << cases[i].Json;
        Engine::Assets::ClearCache();
        LogCapture log;
        // Only the last case gets the poor catalogue, so that case must stay at the end of the
        // list.
        auto table = MissionDataSO::Load(name, i + 1 == std::size(cases) ? poor.get() : rich.get());
        if (*cases[i].Problem == '\0') {
            ASSERT_TRUE(table);
            EXPECT_EQ(table->GetMissionDatas(TypeMission::KillMonster).size(), 1u);
        } else {
            EXPECT_FALSE(table);
            // Looks for the expected message among those logged, so a table may have further
            // problems without failing its case.
            EXPECT_TRUE(log.Contains(LogLevel::Error, cases[i].Problem));
        }
    }
    // A variable that was unset before is removed again and not left empty, so later loads find
    // the data folder as they did before.
    if (previousDir.empty())
        unsetenv("VANTOR_DATA_DIR");
    else
        setenv("VANTOR_DATA_DIR", previousDir.c_str(), 1);
    // The cache is cleared once more, so that the shipped tables are read from the restored folder
    // and not answered from the temporary one.
    Engine::Assets::ClearCache();

    // The shipped table loads against the shipped catalogue, with both categories and the daily completion.
    auto items = Inventory::ItemCollection::Load();
    ASSERT_TRUE(items);
    auto shipped = MissionDataSO::Load(MissionDataSO::ASSET_NAME, items.get());
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->GetMissionDatas(TypeMissionCategory::Daily).empty());
    EXPECT_FALSE(shipped->GetMissionDatas(TypeMissionCategory::Achievement).empty());
    // Exactly one, so that a single mission tracks the completed dailies.
    EXPECT_EQ(shipped->GetMissionDatas(TypeMission::CompleteDaily).size(), 1u);
}
