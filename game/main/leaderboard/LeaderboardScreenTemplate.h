#pragma once
// LeaderboardScreenTemplate: builds the leaderboard screen in code, between the hub's bars: its own canvas
// with the three board toggles, the podium of three rows, the scrolling list, the player's own row and the
// profile popup (hidden) with its character, item slots, totals, achievement lines and rune views. Register
// puts the template under the screen's class name, so UILeaderboardController::Open (and the tab bar) makes it.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "game/main/leaderboard/UIPlayerLeaderboard.h"

namespace Vantor::Leaderboard {

class LeaderboardScreenTemplate {
public:
    static constexpr const char* NAME = "UILeaderboardController";

    static void Register();
    // Builds the screen under `root` (the template's node).
    static void Build(Engine::Node& root);
    // Makes one row widget under `parent`.
    static UIPlayerLeaderboard* CreateRow(Engine::Node& parent, const std::string& name, glm::vec2 size,
                                          glm::vec2 position = {0, 0});
};

}  // namespace Vantor::Leaderboard
