/*
 * Keeps the player's mission records, feeds them from resource changes and claims, and runs the
 * screen that shows and pays them. Init loads the lists and registers listeners, whose changes
 * pass through IncreaseMissionProgress and SetMissionProgress to SaveMissions. The screen sorts a
 * category's definitions against the records and hands both to the view, whose row callbacks come
 * back to Claim and Go. The lists, their UTC day and the chosen category are static, so progress
 * counts without an open screen. Progress, saves, claims and SetUp start by dropping a daily list
 * of another day.
 */
#include "game/main/mission/UIMissionController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/shop/UIShopController.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/reward/RewardVfxTemplates.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/mission/UtcDay.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Missions {

using Core::PlayFab::PlayFabMN;
using Main::TypeResource;
using Main::VantorResourcesMN;
using Notification::NotificationMN;
using Notification::TypeNotification;
using Tutorial::TutorialSteps;
using Tutorial::TypeTutorial;
using Tutorial::UITutorialController;

namespace {

// Where a row's Go button leads.
enum class GoTarget { Nothing, RewardedAd, Close, Shop, Equipment, Rejected };

// Named kinds are matched first and override their hundred; the rest go by band, the value divided
// by 100 with the remainder dropped. A valid kind numbered 412 would give 4 and lead to the shop,
// and one in a band not listed below is rejected.
GoTarget GoTargetOf(TypeMission type) {
    const int band = static_cast<int>(type) / 100;
    switch (type) {
        case TypeMission::CompleteDaily:
            return GoTarget::Nothing;
        case TypeMission::WatchAds:
            return GoTarget::RewardedAd;
        case TypeMission::ClearMap:
        case TypeMission::PlayMap:
            return GoTarget::Close;
        case TypeMission::CollectGold:
        case TypeMission::CollectDiamond:
            return GoTarget::Shop;
        default:
            break;
    }
    if (!IsValid(type)) return GoTarget::Rejected;
    if (band >= 1 && band <= 3) return GoTarget::Close;  // the match feeds these
    if (band >= 4 && band <= 6) return GoTarget::Shop;   // chests, items and runes
    if (band == 8) return GoTarget::Equipment;           // the equipped items' totals
    return GoTarget::Rejected;                           // levels come from matches only
}

// The rank of a definition in the list by its record (none: not started); ties keep table order.
int Rank(const MissionData& data, const Mission* record) {
    const bool daily = data.TypeMissionCategory == TypeMissionCategory::Daily;
    if (daily && data.TypeMission == TypeMission::CompleteDaily) return 0;
    int rank = 3;  // not started
    if (record && !record->ID.empty()) {
        // Tested before the quantity, because a claimed record can still meet its requirement and
        // would then rank as claimable again.
        if (record->IsClaimed)
            rank = 4;
        else if (record->QuantityProgress >= data.QuantityRequired)
            rank = 1;
        else
            rank = 2;
    }
    // Achievements have no fixed top row, so their ranks start at 0: claimable 0, in progress 1,
    // not started 2, claimed 3. Daily rows keep 1 to 4 for the same states.
    return daily ? rank : rank - 1;
}

const Mission* FindIn(const std::vector<Mission>& missions, const std::string& id) {
    for (const Mission& mission : missions)
        if (mission.ID == id) return &mission;
    return nullptr;
}

// Uses the same test as Claim, so a dot stands for a row that Claim accepts; change both together.
// Records whose definition is not found (Data() is null) are passed over.
bool AnyClaimable(const std::vector<Mission>& missions) {
    for (const Mission& mission : missions) {
        const MissionData* data = mission.Data();
        if (data && !mission.IsClaimed && mission.QuantityProgress >= data->QuantityRequired) return true;
    }
    return false;
}

// Turns a resource change into whole progress: 0.2 counts as 1, 12.5 as 13, and -3.7 becomes 0,
// which IncreaseMissionProgress then drops, so a loss takes no progress back.
int RoundedUp(double change) {
    const double up = std::ceil(change);
    // The limit is tested before the cast, since converting a double beyond the range of int is
    // undefined.
    if (up >= 2147483647.0) return 2147483647;
    return up <= 0 ? 0 : static_cast<int>(up);
}

}  // namespace

// --- progress

void UIMissionController::Init() {
    // Emptied first because a key without a record is not read below, and the list of an earlier
    // login would otherwise stay.
    _dailyMissions.clear();
    _achievementMissions.clear();
    const auto& records = PlayFabMN::Data().UserData;
    if (records.count(KEY_DAILY_MISSIONS)) PlayFabMN::TryGetUserData(KEY_DAILY_MISSIONS, _dailyMissions);
    if (records.count(KEY_ACHIEVEMENT_MISSIONS))
        PlayFabMN::TryGetUserData(KEY_ACHIEVEMENT_MISSIONS, _achievementMissions);

    // Listeners of an earlier Init go first; left in place, they would count the same gain twice.
    for (const auto& [key, id] : _resourceListeners)
        Core::GameResources::GameResourcesMN::RemoveEventResourceValueChanged(key, id);
    _resourceListeners.clear();
    const std::pair<TypeResource, TypeMission> feeds[] = {
        {TypeResource::GOLD, TypeMission::CollectGold},
        {TypeResource::DIAMOND, TypeMission::CollectDiamond},
        {TypeResource::LEVEL, TypeMission::UpgradeLevel},
        {TypeResource::ADS, TypeMission::WatchAds}};
    for (const auto& [resource, type] : feeds) {
        const int id = VantorResourcesMN::AddActionResourceValueChanged(
            resource,
            [type = type](double change) {
                IncreaseMissionProgress({{type, RoundedUp(change)}});
            },
            false);
        if (id != 0) _resourceListeners.emplace_back(Main::NameOf(resource), id);
    }

    Platform::Backend::UserDataRecord record;
    const bool hasDaily =
        records.count(KEY_DAILY_MISSIONS) > 0 && PlayFabMN::TryGetUserDataRecord(KEY_DAILY_MISSIONS, record);
    // The list belongs to the day its record was last written; with no record it starts today. A
    // list saved yesterday is therefore emptied by the next line.
    _dailyDate = hasDaily ? record.LastUpdated : Engine::Time::UtcNow();
    ResetDailyIfStale();
    Engine::Log::Info("Missions: progress loaded");
}

// Compares dates, not elapsed hours: a list from 23:59 is stale at 00:01. The date then moves to
// now, so later calls that day return at once. Clearing invalidates pointers from FindMission, so
// call this before taking one.
void UIMissionController::ResetDailyIfStale() {
    if (UtcDay::IsToday(_dailyDate)) return;
    if (!_dailyMissions.empty()) Engine::Log::Info("Missions: a new day, the daily missions start again");
    _dailyMissions.clear();
    _dailyDate = Engine::Time::UtcNow();
}

void UIMissionController::IncreaseMissionProgress(const Updates& updates) {
    Updates kept;
    for (const auto& update : updates)
        if (update.second > 0) kept.push_back(update);
    SetMissionProgress(true, kept);
}

void UIMissionController::SetMissionProgress(bool isAdjust, const Updates& updates) {
    ResetDailyIfStale();
    const auto& table = MissionDataSO::Instance();
    for (const auto& [type, quantity] : updates) {
        if (!table) break;
        // One kind can have several definitions, so a single update may move a daily mission and
        // an achievement together.
        for (const MissionData* data : table->GetMissionDatas(type)) {
            if (Mission* mission = FindMission(data->ID)) {
                // Both sides stay within int: a counter saturates instead of wrapping.
                const long long next = isAdjust ? (long long)mission->QuantityProgress + quantity : quantity;
                // With 3 on record and a quantity of 2, adding gives 5 and setting gives 2;
                // 2147483647 plus 1 stays at 2147483647.
                mission->QuantityProgress = int(std::clamp<long long>(next, INT32_MIN, INT32_MAX));
            } else if (data->TypeMissionCategory == TypeMissionCategory::Daily) {
                _dailyMissions.emplace_back(data->ID, quantity);
            } else if (data->TypeMissionCategory == TypeMissionCategory::Achievement) {
                _achievementMissions.emplace_back(data->ID, quantity);
            } else {
                Engine::Log::Error("Missions: typeMissionCategory {} of {} is out of range",
                                   static_cast<int>(data->TypeMissionCategory), data->ID);
            }
        }
    }
    SaveMissions();
}

void UIMissionController::SaveMissions() {
    // Must come before the writes: Init dates the daily list by its record's last update, so
    // yesterday's list written today would pass for today's.
    ResetDailyIfStale();
    PlayFabMN::SetUserData(KEY_DAILY_MISSIONS, _dailyMissions);
    PlayFabMN::SetUserData(KEY_ACHIEVEMENT_MISSIONS, _achievementMissions);
}

void UIMissionController::UpdateNotification() {
    NotificationMN::Set(TypeNotification::MissionDaily, AnyClaimable(_dailyMissions));
    NotificationMN::Set(TypeNotification::MissionAchievement, AnyClaimable(_achievementMissions));
}

// IDs must be unique across both lists, as the daily one is searched first and hides an
// achievement with the same ID. The pointer lasts only until its list grows or is cleared.
Mission* UIMissionController::FindMission(const std::string& id) {
    for (Mission& mission : _dailyMissions)
        if (mission.ID == id) return &mission;
    for (Mission& mission : _achievementMissions)
        if (mission.ID == id) return &mission;
    return nullptr;
}

std::vector<MissionData> UIMissionController::SortedMissionDatas(TypeMissionCategory category) {
    std::vector<MissionData> sorted;
    const auto& table = MissionDataSO::Instance();
    if (!table) return sorted;
    const std::vector<Mission>& records =
        category == TypeMissionCategory::Daily ? _dailyMissions : _achievementMissions;
    std::vector<std::pair<int, const MissionData*>> ranked;
    for (const MissionData* data : table->GetMissionDatas(category))
        ranked.emplace_back(Rank(*data, FindIn(records, data->ID)), data);
    // The sort must be stable to keep table order within a state: daily ranks 3, 1, 0, 3 come out
    // as 0, 1, 3, 3 with the two rows that are not started in their old order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ranked) sorted.push_back(*entry.second);
    return sorted;
}

void UIMissionController::ResetForTests() {
    for (const auto& [key, id] : _resourceListeners)
        Core::GameResources::GameResourcesMN::RemoveEventResourceValueChanged(key, id);
    _resourceListeners.clear();
    _dailyMissions.clear();
    _achievementMissions.clear();
    _dailyDate = {};
    _missionCategory = TypeMissionCategory::Daily;
}

void UIMissionController::OpenDailyMission() {
    // Set before the screen is touched, because SetUp reads the category; an existing screen is
    // refreshed in place, otherwise Open makes one.
    _missionCategory = TypeMissionCategory::Daily;
    if (auto screen = Instance())
        screen->SetUp();
    else
        Open();
}

void UIMissionController::OpenAchievementMission() {
    _missionCategory = TypeMissionCategory::Achievement;
    if (auto screen = Instance())
        screen->SetUp();
    else
        Open();
}

// --- the screen

void UIMissionController::Start() {
    UIResourcePanelController::Start();
    Engine::Ref<UIMissionController> self(this);
    InvokeRepeating(
        [self] {
            if (self) self->UpdateTime();
        },
        0.0f, 1.0f);
    UpdateTime();
    if (UIMissionView* view = _uiMissionView.Get()) {
        view->OnClaim = [self](UIMission& row) {
            if (self) self->Claim(row);
        };
        view->OnGo = [self](TypeMission type) {
            if (self) self->Go(type);
        };
    }
    StartRoutine(Tutorial());
}

void UIMissionController::SetUp() {
    ResetDailyIfStale();
    const bool daily = _missionCategory == TypeMissionCategory::Daily;
    if (!IsValid(_missionCategory)) {
        Engine::Log::Error("Missions: typeMissionCategory {} is out of range",
                           static_cast<int>(_missionCategory));
        return;
    }
    if (Engine::Node* header = _objDaily.Get()) header->SetActive(daily);
    if (Engine::Node* header = _objAchievement.Get()) header->SetActive(!daily);
    if (UIMissionView* view = _uiMissionView.Get())
        view->SetUp(SortedMissionDatas(_missionCategory), daily ? _dailyMissions : _achievementMissions);
    // Runs last so that the dots match the records just shown; after a claim this is what lets
    // Tutorial move on.
    UpdateNotification();
}

void UIMissionController::Claim(UIMission& row) {
    // A daily row left over from before midnight loses its record here and is then refused below.
    ResetDailyIfStale();
    const MissionData data = row.MissionData;
    const Mission* record = FindMission(data.ID);
    if (!record || record->IsClaimed || record->QuantityProgress < data.QuantityRequired) {
        Engine::Log::Warning("Missions: {} cannot be claimed now", data.ID);
        SetUp();
        return;
    }
    const RewardMissionInfo& reward = data.RewardMissionInfo;
    switch (reward.TypeRewardMission) {
        case TypeRewardMission::Gold:
        case TypeRewardMission::Diamond:
        case TypeRewardMission::Energy:
        case TypeRewardMission::Exp: {
            const TypeResource resource =
                reward.TypeRewardMission == TypeRewardMission::Gold      ? TypeResource::GOLD
                : reward.TypeRewardMission == TypeRewardMission::Diamond ? TypeResource::DIAMOND
                : reward.TypeRewardMission == TypeRewardMission::Energy  ? TypeResource::ENERGY
                                                                         : TypeResource::EXP;
            MainBase::UIVfxCoin::PlayVfx(resource, row.GetNode(), _uiVfxCoin, GetNode());
            // For gold and diamonds this can run the listeners set up in Init, which add progress
            // and may reallocate the lists, so `record` must not be used from here on.
            VantorResourcesMN::AdjustResource(resource, reward.Quantity);
            break;
        }
        case TypeRewardMission::Item:
            Shop::UIVfxOpenItem::QuickSetUp(*this, _prefabUIVfxOpenItem, GetNode(),
                                            _prefabUIItemEquipmentControl,
                                            {{reward.Rarity, reward.Quantity}});
            break;
        case TypeRewardMission::Rune:
            Shop::UIVfxOpenItem::QuickSetUp(*this, _prefabUIVfxOpenItem, GetNode(), Shop::RewardVfxTemplates::RuneSlot(),
                                            Rune::UIRuneController::RuneMysteries{{reward.Rarity, reward.Quantity}});
            break;
        default:
            Engine::Log::Error("Missions: typeRewardMission {} of {} is out of range",
                               static_cast<int>(reward.TypeRewardMission), data.ID);
            // Returns before the claimed mark, so a reward of unknown type leaves the record
            // claimable.
            return;
    }
    // A claimed daily mission adds 1 to CompleteDaily. Claiming CompleteDaily itself is left out,
    // or it would feed its own counter; achievements do not count.
    if (data.TypeMission != TypeMission::CompleteDaily &&
        data.TypeMissionCategory == TypeMissionCategory::Daily)
        IncreaseMissionProgress({{TypeMission::CompleteDaily, 1}});
    // Found again: the progress above may have grown the lists.
    if (Mission* claimed = FindMission(data.ID)) claimed->IsClaimed = true;
    SetUp();
    // This save carries the claimed mark; the one inside IncreaseMissionProgress ran before it was
    // set.
    SaveMissions();
}

void UIMissionController::Go(TypeMission typeMission) {
    switch (GoTargetOf(typeMission)) {
        case GoTarget::Nothing:
            return;
        case GoTarget::RewardedAd: {
            Engine::Ref<UIMissionController> self(this);
            Core::Ads::AdsMN::ShowRewardAd([self](const Platform::Ads::AdReward&) {
                // The credit is paid even if the screen is gone by then. Progress of WatchAds
                // comes from Init's ADS listener, so counting it here as well would double it.
                VantorResourcesMN::AdjustResource(TypeResource::ADS, 1);
                if (self) self->SetUp();
            });
            return;
        }
        case GoTarget::Close:
            ClosePanel();
            return;
        case GoTarget::Shop:
            Main::UIBotController::OpenPanel<Shop::UIShopController>();
            ClosePanel();
            return;
        case GoTarget::Equipment:
            Main::UIBotController::OpenPanel<Equipment::UIEquipmentController>();
            ClosePanel();
            return;
        case GoTarget::Rejected:
            break;
    }
    Engine::Log::Error("Missions: Go has no place for typeMission {} ({})", NameOf(typeMission),
                       static_cast<int>(typeMission));
}

void UIMissionController::UpdateTime() {
    if (Engine::Text* text = _txtTimeDaily.Get())
        text->Content = UtcDay::FormatCountdown(UtcDay::SecondsToNextMidnight(Engine::Time::UtcNow()));
}

void UIMissionController::ClosePanel() {
    // Set by Tutorial once its shop step is open; the coroutine does not wait for that step, so
    // closing the panel is what ends it here.
    if (_closeTutorialOnClose) {
        _closeTutorialOnClose = false;
        UITutorialController::Close();
    }
    UIResourcePanelController::ClosePanel();
}

Engine::Routine UIMissionController::Tutorial() {
    if (UITutorialController::CheckDoneTutorial(TypeTutorial::ClaimMission)) co_return;
    co_await Engine::Wait(TUTORIAL_DELAY);
    Engine::RectTransform* list = nullptr;
    Engine::Node* firstButton = nullptr;
    if (UIMissionView* view = _uiMissionView.Get()) {
        list = view->GetNode().GetBehaviour<Engine::RectTransform>();
        if (auto* button = view->GetNode().GetBehaviourInChildren<Engine::Button>())
            firstButton = &button->GetNode();
    }
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::ClaimMission, list, firstButton));
    // Waits for the achievement dot to go out, which takes the claim of every claimable
    // achievement; it passes at once when the dot is already off.
    co_await Engine::WaitUntil(
        [] { return !NotificationMN::IsActive(TypeNotification::MissionAchievement); });
    UITutorialController::Close();
    co_await Engine::Wait(TUTORIAL_DELAY);
    Engine::RectTransform* shopTab = nullptr;
    if (auto bar = Main::UIBotController::Instance(); bar && bar->TransTglShop())
        shopTab = bar->TransTglShop()->GetBehaviour<Engine::RectTransform>();
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::GoShop, shopTab));
    _closeTutorialOnClose = true;
}

}  // namespace Vantor::Missions
