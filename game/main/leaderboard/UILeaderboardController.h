#pragma once
// UILeaderboardController: the leaderboard screen (made on demand) and the three statistics it ranks. Its
// static side keeps "TOTAL_GOLD" and "TOTAL_DIAMOND" (everything ever gained, never lowered by spending) and
// "TOTAL_RARITY" (the equipped gear's rarity) posted to the backend. As a screen it fetches a board's top
// rows and the player's own row together, shows the podium, the scrolling rest and the own row, switches
// boards by toggle and opens a row's player profile. Set the screen's fields in its template's builder.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Toggle.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/leaderboard/PlayerLeaderboardEntryExtended.h"
#include "game/main/leaderboard/UILeaderboardView.h"
#include "game/main/leaderboard/UIPlayerLeaderboard.h"
#include "game/main/leaderboard/UIPlayerLeaderboardDetail.h"

namespace Vantor::Leaderboard {

class UILeaderboardController : public Core::ResourcePanel::UIResourcePanelController<UILeaderboardController> {
public:
    static constexpr const char* KEY_STATISTIC_TOTAL_GOLD = "TOTAL_GOLD";
    static constexpr const char* KEY_STATISTIC_TOTAL_DIAMOND = "TOTAL_DIAMOND";
    static constexpr const char* KEY_STATISTIC_TOTAL_RARITY = "TOTAL_RARITY";

    // The statistic a board ranks by; std::out_of_range naming "leaderboardCategory" for other values.
    static const char* GetKeyStatistic(TypeLeaderboardCategory leaderboardCategory);
    // Hooks the gold and diamond gains to their statistics, once per login (a second call replaces the hooks).
    static void Init();
    // Recounts "TOTAL_RARITY" from the equipped items and runes and posts it whole.
    static void UpdateTotalRarity();
    // The rarity statistic of the player's equipped gear now.
    static int TotalRarity();

    Engine::Ref<UILeaderboardView> UiLeaderboardView;
    Engine::Ref<UIPlayerLeaderboard> CurrentUIPlayerLeaderboard;
    std::vector<Engine::Ref<UIPlayerLeaderboard>> TopUIPlayerLeaderboards;
    std::map<TypeLeaderboardCategory, Engine::Ref<Engine::Toggle>> TglCategories;
    Engine::Ref<UIPlayerLeaderboardDetail> UiPlayerDetail;

    TypeLeaderboardCategory LeaderboardCategory() const { return _leaderboardCategory; }
    // The rows received for a board (empty when none came yet) and the player's own row, when received.
    const std::vector<PlayerLeaderboardEntryExtended>& PlayerLeaderboards(TypeLeaderboardCategory category) const;
    const PlayerLeaderboardEntryExtended* CurrentPlayerLeaderboard(TypeLeaderboardCategory category) const;
    // Shows the board of LeaderboardCategory from what was received.
    void SetUp() override;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Fetch(TypeLeaderboardCategory category);
    void OpenProfile(const PlayerLeaderboardEntryExtended& entry);
    static void AddGain(const char* statistic, double amount);

    std::map<TypeLeaderboardCategory, std::vector<PlayerLeaderboardEntryExtended>> _playerLeaderboards;
    std::map<TypeLeaderboardCategory, PlayerLeaderboardEntryExtended> _currentPlayerLeaderboard;
    TypeLeaderboardCategory _leaderboardCategory = TypeLeaderboardCategory::TotalGold;

    static inline int _goldListener = 0;
    static inline int _diamondListener = 0;
};

}  // namespace Vantor::Leaderboard
