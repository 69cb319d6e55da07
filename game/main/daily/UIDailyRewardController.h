#pragma once
// UIDailyRewardController: the daily reward, a seven-day cycle with one claim per UTC calendar date. The
// record "CURRENT_DAILY_REWARD" holds the number of the next day to claim (1 to 7 once claimed; none reads
// as 0) and its last-update time is the time of the last claim. The index moves only by claims: skipped days
// are not lost, and after day 7 the cycle starts again at day 1. A screen made on demand.
#include <vector>

#include "engine/core/Json.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/daily/UIDailyReward.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/reward/UIVfxCoin.h"
#include "game/main/reward/UIVfxOpenItem.h"

namespace Vantor::Daily {

class UIDailyRewardController
    : public Core::ResourcePanel::UIResourcePanelController<UIDailyRewardController> {
public:
    static constexpr const char* KEY_CURRENT_DAILY_REWARD = "CURRENT_DAILY_REWARD";
    static constexpr int DAYS = 7;

    // The DailyReward dot: on exactly when the last claim was not on today's UTC date.
    static void UpdateNotification();
    // The stored number (0 without a record or with one that does not read as a number).
    static int StoredDailyReward();
    // The time of the last claim: the record's last update, the zero date (1 January of year 1) without one.
    static Engine::DateTime LastClaimTime();
    // Whether today's reward is still to be claimed.
    static bool IsReadyToday();

    std::vector<Engine::Ref<UIDailyReward>> _uiDailyRewards;  // one cell per day, in day order
    // The first three show the item rewards of days 2, 4 and 6.
    std::vector<Engine::Ref<Equipment::UIItemEquipmentControl>> _uiItemEquipmentControls;
    Shop::UIVfxOpenItem::Template _prefabUIVfxOpenItem;  // the reveal of item rewards
    Shop::UIVfxOpenItem::SlotTemplate _prefabUIItemEquipmentControl;
    MainBase::UIVfxCoin::Template _uiVfxCoin;  // the coin burst of diamonds and gold

    int CurrentDailyReward() const { return _currentDailyReward; }
    // Pays the reward of the ready day, stores the next day and shows the cells again. Nothing is paid
    // when today's reward was already claimed.
    void Claim();

protected:
    void OnEnable() override { UpdateNotification(); }
    void OnDisable() override { UpdateNotification(); }
    void SetUp() override;

private:
    int _currentDailyReward = 0;  // the cycle index, 0 for day 1
};

}  // namespace Vantor::Daily
