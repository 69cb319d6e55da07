/*
 * Runs the daily reward cycle from one stored record: its value is the index of the next day to
 * claim, and its update time tells whether today's claim is still open. SetUp turns both into the
 * looks of the cells and gives the ready one a callback to Claim. Claim pays the day's entry of
 * REWARDS, stores the following index and calls SetUp again to redraw.
 */
#include "game/main/daily/UIDailyRewardController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/reward/RewardVfxTemplates.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/mission/UtcDay.h"
#include "game/main/notification/NotificationMN.h"

namespace Vantor::Daily {

using Core::PlayFab::PlayFabMN;
using Inventory::Enums::ItemRarity;
using Main::TypeResource;
using Main::VantorResourcesMN;
using MainBase::UIVfxCoin;
using Missions::UtcDay;
using Notification::NotificationMN;
using Notification::TypeNotification;

namespace {

// One day's reward: diamonds, then gold, then random items, then random runes (each when above 0).
struct DayReward {
    int Diamonds = 0;
    int Gold = 0;
    int Items = 0;
    int Runes = 0;
    // Shared by the items and the runes; not used on a day that gives neither.
    ItemRarity Rarity = ItemRarity::Common;
};

// Indexed from 0, with the fields in struct order: {0, 0, 1, 0, Rare} at index 3 is one Rare item
// on day 4.
constexpr DayReward REWARDS[UIDailyRewardController::DAYS] = {
    {100, 0, 0, 0, ItemRarity::Common},       {0, 0, 1, 0, ItemRarity::Uncommon},
    {150, 0, 0, 0, ItemRarity::Common},       {0, 0, 1, 0, ItemRarity::Rare},
    {200, 0, 0, 0, ItemRarity::Common},       {0, 0, 1, 0, ItemRarity::Epic},
    {550, 10000, 0, 3, ItemRarity::Uncommon},
};

// The rarities the three item views show: days 2, 4 and 6.
constexpr ItemRarity ITEM_VIEW_RARITIES[] = {ItemRarity::Uncommon, ItemRarity::Rare, ItemRarity::Epic};

}  // namespace

int UIDailyRewardController::StoredDailyReward() {
    // Without a record, or with one that cannot be read as a number, the cycle starts at index 0,
    // day 1.
    if (!PlayFabMN::Data().UserData.count(KEY_CURRENT_DAILY_REWARD)) return 0;
    int stored = 0;
    return PlayFabMN::TryGetUserData(KEY_CURRENT_DAILY_REWARD, stored) ? stored : 0;
}

Engine::DateTime UIDailyRewardController::LastClaimTime() {
    Platform::Backend::UserDataRecord record;
    if (PlayFabMN::Data().UserData.count(KEY_CURRENT_DAILY_REWARD) &&
        PlayFabMN::TryGetUserDataRecord(KEY_CURRENT_DAILY_REWARD, record))
        return record.LastUpdated;
    using namespace std::chrono;
    // Stands for "never claimed": a date that cannot be today, so the first reward is ready at
    // once.
    return time_point_cast<Engine::DateTicks>(sys_days{year{1} / January / 1});
}

bool UIDailyRewardController::IsReadyToday() {
    return !UtcDay::IsToday(LastClaimTime());
}

void UIDailyRewardController::UpdateNotification() {
    NotificationMN::Set(TypeNotification::DailyReward, IsReadyToday());
}

// Folding the stored value into the cycle: 7, left by claiming day 7, gives 0, and -1 gives (-1 +
// 7) % 7 = 6.
void UIDailyRewardController::SetUp() {
    // A stored value out of the cycle (edited or broken) still lands on a day of it.
    _currentDailyReward = ((StoredDailyReward() % DAYS) + DAYS) % DAYS;
    // Read once, so a change of day during the loop cannot give the cells different answers.
    const bool ready = IsReadyToday();
    Engine::Ref<UIDailyRewardController> self(this);
    for (size_t i = 0; i < _uiDailyRewards.size(); ++i) {
        UIDailyReward* cell = _uiDailyRewards[i].Get();
        if (!cell) continue;
        const int day = int(i);
        if (day == _currentDailyReward && ready) {
            cell->SetReadyClaim([self] {
                if (self) self->Claim();
            });
        } else if (day < _currentDailyReward) {
            cell->SetClaimed();
        } else {
            // Later days, and also the current day when today's claim is already made.
            cell->SetNotReadyClaim();
        }
    }
    for (size_t i = 0; i < _uiItemEquipmentControls.size() && i < std::size(ITEM_VIEW_RARITIES); ++i)
        if (Equipment::UIItemEquipmentControl* view = _uiItemEquipmentControls[i].Get())
            view->SetMystery(ITEM_VIEW_RARITIES[i], nullptr);
}

void UIDailyRewardController::Claim() {
    // Tested again at the click, because the cells show the state of the last SetUp, which may be
    // outdated.
    if (!IsReadyToday()) {
        Engine::Log::Warning("Daily reward: today's reward was already claimed");
        SetUp();
        return;
    }
    // SetUp must have run before: it keeps this index within 0 to DAYS - 1, and the lookup in
    // REWARDS has no check of its own.
    const int index = _currentDailyReward;
    const DayReward& reward = REWARDS[index];
    // The day's cell for the coin effects, or the screen's own node when that cell is missing.
    Engine::Node& cell = size_t(index) < _uiDailyRewards.size() && _uiDailyRewards[size_t(index)]
                             ? _uiDailyRewards[size_t(index)]->GetNode()
                             : GetNode();
    if (reward.Diamonds > 0) {
        UIVfxCoin::PlayVfx(TypeResource::DIAMOND, cell, _uiVfxCoin, GetNode());
        VantorResourcesMN::AdjustResource(TypeResource::DIAMOND, reward.Diamonds);
    }
    if (reward.Gold > 0) {
        UIVfxCoin::PlayVfx(TypeResource::GOLD, cell, _uiVfxCoin, GetNode());
        VantorResourcesMN::AdjustResource(TypeResource::GOLD, reward.Gold);
    }
    if (reward.Items > 0)
        Shop::UIVfxOpenItem::QuickSetUp(*this, _prefabUIVfxOpenItem, GetNode(), _prefabUIItemEquipmentControl,
                                        {{reward.Rarity, reward.Items}});
    if (reward.Runes > 0)
        Shop::UIVfxOpenItem::QuickSetUp(*this, _prefabUIVfxOpenItem, GetNode(), Shop::RewardVfxTemplates::RuneSlot(),
                                        Rune::UIRuneController::RuneMysteries{{reward.Rarity, reward.Runes}});
    // Stored before SetUp, which reads the record again. The index is not wrapped here: day 7
    // stores 7, and SetUp folds it back to 0.
    PlayFabMN::SetUserData(KEY_CURRENT_DAILY_REWARD, index + 1);
    SetUp();
}

}  // namespace Vantor::Daily
