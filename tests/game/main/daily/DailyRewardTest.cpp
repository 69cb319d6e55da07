// The daily reward: the seven-day cycle over more than a week, one claim per UTC calendar date (New Year and
// 29 February included), the day cells and the red dot.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/main/daily/UIDailyRewardController.h"
#include "tests/game/main/mission/MissionsFixture.h"

using namespace MissionsTest;
using Engine::LogCapture;
using Vantor::Daily::UIDailyRewardController;

namespace {

class DailyRewardTest : public MissionsFixture {
protected:
    // The screen is opened through its static entry, given two frames, and then fetched through
    // Instance. The result can be null, so callers assert it before use.
    UIDailyRewardController* OpenScreen() {
        UIDailyRewardController::Open();
        Frames(2);
        return UIDailyRewardController::Instance().Get();
    }
    // Each cell as 'r' ready, 'c' claimed or '.' not ready.
    static std::string Cells(const UIDailyRewardController& screen) {
        std::string cells;
        // Readiness is looked at first, and the claimed mark counts only for a cell that is not
        // ready. The string runs from day 1 to day 7: "ccr...." is two days claimed and the third
        // ready.
        for (const auto& cell : screen._uiDailyRewards) {
            if (cell->IsReady())
                cells += 'r';
            else
                cells += cell->_objectClaimed->ActiveSelf() ? 'c' : '.';
        }
        return cells;
    }
    static void StoreClaim(const char* when, int stored) {
        // The clock moves before the write, so the record is dated with the given moment. Callers
        // then set the clock again to the moment they want to test.
        SetClock(when);
        Core::PlayFab::PlayFabMN::SetUserData(UIDailyRewardController::KEY_CURRENT_DAILY_REWARD, stored);
    }
};

}  // namespace

TEST_F(DailyRewardTest, TheCycleRunsSevenDaysAndStartsAgain) {
    // What one claim adds to the player. Rarity is compared only where Items is not zero, and
    // Runes stands for a gain of two runes.
    struct Day {
        int Diamonds, Gold;
        size_t Items;
        ItemRarity Rarity;
        bool Runes;
    };
    // Nine claims for a cycle of seven: the eighth and ninth rows repeat the first two, which
    // shows the restart.
    const Day days[] = {{100, 0, 0, ItemRarity::Common, false},    {0, 0, 1, ItemRarity::Uncommon, false},
                        {150, 0, 0, ItemRarity::Common, false},    {0, 0, 1, ItemRarity::Rare, false},
                        {200, 0, 0, ItemRarity::Common, false},    {0, 0, 1, ItemRarity::Epic, false},
                        {550, 10000, 0, ItemRarity::Common, true}, {100, 0, 0, ItemRarity::Common, false},
                        {0, 0, 1, ItemRarity::Uncommon, false}};
    // One claim a day from 28 December puts the fifth claim on 1 January, so the run also crosses
    // a year end.
    SetClock("2026-12-28T10:00:00Z");
    StartMissions({});
    for (size_t i = 0; i < std::size(days); ++i) {
        SCOPED_TRACE("claim " + std::to_string(i + 1));
        UIDailyRewardController* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        // Days before i % 7 are claimed and that day is ready. The fourth claim (i = 3) expects
        // "cccr...", and the eighth (i = 7) gives 0 and so expects "r......" again.
        std::string ready(7, '.');
        for (size_t d = 0; d < i % 7; ++d) ready[d] = 'c';
        ready[i % 7] = 'r';
        EXPECT_EQ(Cells(*screen), ready);
        EXPECT_TRUE(NotificationMN::IsActive(TypeNotification::DailyReward));
        // Totals are taken before the claim and the gain is checked as a difference, since earlier
        // claims have already added to them.
        const int diamonds = VantorResourcesMN::Diamond(), gold = VantorResourcesMN::Gold();
        const size_t items = UIEquipmentController::InventoryItems.size();
        const size_t runes = Vantor::Rune::UIRuneController::InventoryRunes.size();
        screen->Claim();
        EXPECT_EQ(VantorResourcesMN::Diamond(), diamonds + days[i].Diamonds);
        EXPECT_EQ(VantorResourcesMN::Gold(), gold + days[i].Gold);
        ASSERT_EQ(UIEquipmentController::InventoryItems.size(), items + days[i].Items);
        // On days without an item, back() would be one gained on an earlier day, or would not
        // exist at all.
        if (days[i].Items) {
            EXPECT_EQ(UIEquipmentController::InventoryItems.back().Params().Rarity, days[i].Rarity);
        }
        EXPECT_EQ(Vantor::Rune::UIRuneController::InventoryRunes.size(), runes + (days[i].Runes ? 2u : 0u));
        // The stored value is the claimed day from 1 to 7: the seventh claim stores 7, not 0, and
        // the eighth stores 1.
        EXPECT_EQ(UIDailyRewardController::StoredDailyReward(), int(i % 7) + 1);
        // Nothing more until the next UTC date.
        EXPECT_EQ(Cells(*screen).find('r'), std::string::npos);
        // A second claim on the same date must leave the diamonds where the first one put them.
        screen->Claim();
        EXPECT_EQ(VantorResourcesMN::Diamond(), diamonds + days[i].Diamonds);
        UIDailyRewardController::Close();
        Frames(1);
        EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::DailyReward));
        // Exactly 24 hours keeps the time of day and moves the UTC date on by one.
        ResourcesTest::ResourcesFixture::AdvanceClock(24 * 3600.0);
    }
}

TEST_F(DailyRewardTest, ADayIsReadyOncePerUtcDate) {
    // LastClaim and Stored describe the record, Now is when the screen opens, and Cells is the
    // expected row in the notation of Cells().
    struct Case {
        const char* LastClaim;  // null: no record
        int Stored;
        const char* Now;
        const char* Cells;
    };
    // The date decides, not the time passed: one second across midnight makes a day ready, while
    // almost 24 hours within one date do not. The case a year later has the same day and month, so
    // the year must count too. A stored -3 acts like -3 + 7 = 4: four days claimed and the fifth
    // ready.
    const Case cases[] = {
        {nullptr, 0, "2027-01-01T00:00:00Z", "r......"},  // the first claim, on 1 January
        {"2026-05-01T09:00:00Z", 3, "2026-05-02T09:00:00Z", "cccr..."},
        {"2026-05-01T00:00:00Z", 3, "2026-05-01T23:59:59Z", "ccc...."},
        {"2026-05-01T23:59:59Z", 7, "2026-05-02T00:00:00Z", "r......"},  // 7 wraps to day 1
        {"2026-12-31T23:59:00Z", 2, "2027-01-01T00:00:01Z", "ccr...."},  // New Year
        {"2026-05-01T12:00:00Z", 1, "2027-05-01T12:00:00Z", "cr....."},  // the same day a year later
        {"2028-02-28T12:00:00Z", 4, "2028-02-29T12:00:00Z", "ccccr.."},
        {"2028-02-29T01:00:00Z", 4, "2028-02-29T23:00:00Z", "cccc..."},
        {"2028-02-29T12:00:00Z", 5, "2028-03-01T00:00:00Z", "cccccr."},
        {"2026-05-01T12:00:00Z", -3, "2026-05-02T12:00:00Z",
         "ccccr.."},  // a broken record lands in the cycle
    };
    StartMissions({});
    // The cases share one player and one record key, so the case without a record has to come
    // first; the later ones overwrite what is stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.LastClaim ? c.LastClaim : "no record") + " -> " + c.Now);
        if (c.LastClaim) StoreClaim(c.LastClaim, c.Stored);
        SetClock(c.Now);
        UIDailyRewardController* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Cells(*screen), c.Cells);
        // The red dot must agree with the cells: it is up exactly when one of them is ready.
        const bool ready = std::string(c.Cells).find('r') != std::string::npos;
        EXPECT_EQ(NotificationMN::IsActive(TypeNotification::DailyReward), ready);
        // Opening has already set the dot, and working it out again on request must give the same
        // answer.
        UIDailyRewardController::UpdateNotification();
        EXPECT_EQ(NotificationMN::IsActive(TypeNotification::DailyReward), ready);
        // Claims in the case without a record, to show that the very first claim writes day 1 as a
        // plain number.
        if (!c.LastClaim) {
            screen->Claim();
            EXPECT_EQ(
                Core::PlayFab::PlayFabMN::GetJsonUserData(UIDailyRewardController::KEY_CURRENT_DAILY_REWARD),
                "1");
        }
        UIDailyRewardController::Close();
        Frames(1);
    }
}
