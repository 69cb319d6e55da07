#pragma once
// Where the game catalogue comes from, data/all_games.json: the address of its JSON list of apps.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "game/core/ui/GameInfo.h"

namespace Core::AllGame {

using GameInfos = std::optional<std::vector<GameInfo>>;

struct AllGameData {
    std::string LinkGameInfos;

    // Waits for a network (no time limit), downloads and parses the catalogue into `result`; nothing, logged,
    // when it cannot be fetched or parsed.
    Engine::Routine GetGameInfosAsync(std::shared_ptr<GameInfos> result) const;
    // The entry whose name is the running app's product name, or nothing.
    Engine::Routine GetCurrentGameInfosAsync(std::shared_ptr<std::optional<GameInfo>> result) const;
};
VANTOR_JSON(AllGameData, LinkGameInfos)

}  // namespace Core::AllGame
