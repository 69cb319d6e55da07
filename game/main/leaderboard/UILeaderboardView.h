#pragma once
// UILeaderboardView: the scrolling list of leaderboard rows, recycling its cells (CellViewSize tall); a tap on
// a row hands its entry to OnClick. Set the fields in the scene's builder, before the first SetUp.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RecyclingList.h"
#include "game/main/leaderboard/UIPlayerLeaderboard.h"

namespace Vantor::Leaderboard {

class UILeaderboardView : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RecyclingList> Scroller;
    float CellViewSize = 200.0f;
    // Makes one row under the list's content node.
    std::function<UIPlayerLeaderboard*(Engine::Node& content)> PrefabUIPlayerLeaderboard;
    std::function<void(const PlayerLeaderboardEntryExtended&)> OnClick;

    // Shows these entries, in order.
    void SetUp(std::vector<PlayerLeaderboardEntryExtended> entries);
    const std::vector<PlayerLeaderboardEntryExtended>& Entries() const { return _playerLeaderboards; }

private:
    void HookList();

    std::vector<PlayerLeaderboardEntryExtended> _playerLeaderboards;
    bool _listHooked = false;
};

}  // namespace Vantor::Leaderboard
