/*
 * Turns resource gains and equipped items into backend statistics and shows the boards ranked by
 * them. The static half needs no open screen: the hooks set by Init pass each change to AddGain,
 * which adds it to the stored statistic. On screen, Start or a toggle runs Fetch, whose two
 * requests fill maps keyed by board; once both have answered, SetUp draws the chosen board from
 * those maps. Clicks on podium, list and own row all end in OpenProfile.
 */
#include "game/main/leaderboard/UILeaderboardController.h"

#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/leaderboard/LeaderboardStandIn.h"
#include "platform/backend/BackendClient.h"

namespace Vantor::Leaderboard {

using Core::PlayFab::PlayFabMN;
using Platform::Backend::BackendClient;
using Platform::Backend::BackendError;
using Platform::Backend::PlayerLeaderboardEntry;

namespace {

// Hooks of an earlier login do nothing once Init ran again: a gain is counted once.
int _hookGeneration = 0;

}  // namespace

const char* UILeaderboardController::GetKeyStatistic(TypeLeaderboardCategory leaderboardCategory) {
    switch (leaderboardCategory) {
        case TypeLeaderboardCategory::TotalGold: return KEY_STATISTIC_TOTAL_GOLD;
        case TypeLeaderboardCategory::TotalDiamond: return KEY_STATISTIC_TOTAL_DIAMOND;
        case TypeLeaderboardCategory::TotalRarity: return KEY_STATISTIC_TOTAL_RARITY;
    }
    // Reached only by a value cast from outside the enumerators.
    throw std::out_of_range("leaderboardCategory");
}

void UILeaderboardController::AddGain(const char* statistic, double amount) {
    if (!(amount >= 0)) return;  // spending (and a value that is no number) never lowers the total
    // Fractions count as a whole unit: a statistic of 100 and a gain of 2.5 give 103. The sum is
    // made in double so that it cannot overflow an int, and it is capped before the cast because
    // converting a double beyond the int range is undefined.
    const double total = double(PlayFabMN::GetStatistic(statistic)) + std::ceil(amount);
    PlayFabMN::SetStatistic(statistic, total >= double(INT_MAX) ? INT_MAX : int(total));
}

void UILeaderboardController::Init() {
    // Each hook captures the number of its own Init by value. After a second Init the counter is
    // 2, so hooks holding 1 no longer match and add nothing.
    const int generation = ++_hookGeneration;
    Main::VantorResourcesMN::AddActionResourceValueChanged(
        Main::TypeResource::GOLD,
        [generation](double amount) {
            if (generation == _hookGeneration) AddGain(KEY_STATISTIC_TOTAL_GOLD, amount);
        },
        false);
    Main::VantorResourcesMN::AddActionResourceValueChanged(
        Main::TypeResource::DIAMOND,
        [generation](double amount) {
            if (generation == _hookGeneration) AddGain(KEY_STATISTIC_TOTAL_DIAMOND, amount);
        },
        false);
}

int UILeaderboardController::TotalRarity() {
    long long total = 0;
    for (const auto& item : Equipment::UIEquipmentController::EquipmentItems) {
        // Caught per item, so one whose Params throws does not cost the rest of the sum.
        try {
            // The enum value plus one, so that an item of rarity value 0 still adds something:
            // values 0 and 3 give 1 + 4 = 5.
            total += static_cast<int>(item.Params().Rarity) + 1;
        } catch (const std::exception& e) {
            Engine::Log::Error("Total rarity: an equipped item is left out: {}", e.what());
        }
    }
    total += LeaderboardStandIn::EquipmentRunesRarity();
    return total > INT_MAX ? INT_MAX : int(total);
}

void UILeaderboardController::UpdateTotalRarity() { PlayFabMN::SetStatistic(KEY_STATISTIC_TOTAL_RARITY, TotalRarity()); }

const std::vector<PlayerLeaderboardEntryExtended>& UILeaderboardController::PlayerLeaderboards(
    TypeLeaderboardCategory category) const {
    // Static because the function returns a reference, which must outlive the call even when the
    // board has no rows.
    static const std::vector<PlayerLeaderboardEntryExtended> none;
    auto it = _playerLeaderboards.find(category);
    return it == _playerLeaderboards.end() ? none : it->second;
}

const PlayerLeaderboardEntryExtended* UILeaderboardController::CurrentPlayerLeaderboard(
    TypeLeaderboardCategory category) const {
    auto it = _currentPlayerLeaderboard.find(category);
    return it == _currentPlayerLeaderboard.end() ? nullptr : &it->second;
}

void UILeaderboardController::Awake() {
    UIResourcePanelController::Awake();
    Engine::Ref<UILeaderboardController> self(this);
    for (auto& [category, toggle] : TglCategories) {
        if (!toggle) continue;
        toggle->OnValueChanged.AddListener([self, category = category](bool isOn) {
            if (!self) return;
            self->_leaderboardCategory = category;
            if (isOn) self->StartRoutine(self->Fetch(category));
        });
    }
    auto openProfile = [self](const PlayerLeaderboardEntryExtended& entry) {
        if (self) self->OpenProfile(entry);
    };
    if (UiLeaderboardView) UiLeaderboardView->OnClick = openProfile;
    if (CurrentUIPlayerLeaderboard) CurrentUIPlayerLeaderboard->OnClick = openProfile;
    for (auto& row : TopUIPlayerLeaderboards)
        if (row) row->OnClick = openProfile;
}

void UILeaderboardController::Start() {
    // The board shows once its rows arrive.
    StartRoutine(Fetch(_leaderboardCategory));
}

Engine::Routine UILeaderboardController::Fetch(TypeLeaderboardCategory category) {
    // Shared by the routine and the four callbacks, so an answer that comes after the screen is
    // gone still has a valid place to write.
    auto received = std::make_shared<std::pair<bool, bool>>(false, false);  // players, own row
    const std::string statistic = GetKeyStatistic(category);
    Engine::Ref<UILeaderboardController> self(this);

    Platform::Backend::GetLeaderboardRequest top;
    top.StatisticName = statistic;
    BackendClient::Default().GetLeaderboard(
        top,
        [self, received, category](const std::vector<PlayerLeaderboardEntry>& entries) {
            if (self) {
                // Replaces the board's rows only on success; after a failed request the rows
                // received earlier stay and are shown again.
                auto& list = self->_playerLeaderboards[category];
                list.clear();
                for (const auto& entry : entries) list.emplace_back(entry, category);
            }
            received->first = true;
        },
        [received](const BackendError& error) {
            Engine::Log::Error("Error get leaderboard: {}", error.ErrorMessage);
            // A failure also counts as an answer, otherwise the wait below would never end.
            received->first = true;
        });

    Platform::Backend::GetLeaderboardAroundPlayerRequest around;
    around.StatisticName = statistic;
    around.MaxResultsCount = 1;
    BackendClient::Default().GetLeaderboardAroundPlayer(
        around,
        [self, received, category](const std::vector<PlayerLeaderboardEntry>& entries) {
            // An empty answer leaves the own row received earlier for this board in place.
            if (self && !entries.empty()) self->_currentPlayerLeaderboard[category] = {entries.front(), category};
            received->second = true;
        },
        [received](const BackendError& error) {
            Engine::Log::Error("Error get my rank: {}", error.ErrorMessage);
            received->second = true;
        });

    // The predicate holds a plain pointer: the routine's own copy keeps the flags alive.
    const std::pair<bool, bool>* flags = received.get();
    co_await Engine::WaitUntil([flags] { return flags->first && flags->second; });
    // Draws the category chosen now, not the one this routine fetched. If gold answers after a
    // switch to diamond, its rows are stored but the diamond board is drawn.
    SetUp();
}

void UILeaderboardController::SetUp() {
    const auto& entries = PlayerLeaderboards(_leaderboardCategory);
    const size_t topCount = TopUIPlayerLeaderboards.size();
    // Podium places beyond the entries are hidden: with two entries the third row goes inactive.
    for (size_t i = 0; i < topCount; ++i) {
        UIPlayerLeaderboard* row = TopUIPlayerLeaderboards[i].Get();
        if (!row) continue;
        row->GetNode().SetActive(i < entries.size());
        if (i < entries.size()) row->SetUp(entries[i]);
    }
    if (UILeaderboardView* view = UiLeaderboardView.Get()) {
        std::vector<PlayerLeaderboardEntryExtended> rest;
        // The list continues where the podium ends: ten entries and three podium rows leave seven,
        // starting at index 3. With no more entries than podium rows the list gets an empty
        // vector, which clears the rows of the board shown before.
        if (entries.size() > topCount) rest.assign(entries.begin() + long(topCount), entries.end());
        view->SetUp(std::move(rest));
    }
    if (UIPlayerLeaderboard* own = CurrentUIPlayerLeaderboard.Get()) {
        // Hidden first, so a board without an own row does not keep showing the one from the
        // previous board.
        own->GetNode().SetActive(false);
        if (const auto* entry = CurrentPlayerLeaderboard(_leaderboardCategory)) {
            own->SetUp(*entry);
            own->GetNode().SetActive(true);
        }
    }
}

void UILeaderboardController::OpenProfile(const PlayerLeaderboardEntryExtended& entry) {
    if (UIPlayerLeaderboardDetail* detail = UiPlayerDetail.Get()) detail->Open(entry.Entry.PlayFabId);
}

}  // namespace Vantor::Leaderboard
