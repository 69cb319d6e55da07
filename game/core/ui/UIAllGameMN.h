#pragma once
// The game catalogue panel: on its first frame it hides the panel and, in the background, downloads the
// catalogue and makes one card per app in catalogue order, each fetching its icon. Opening and closing only
// show and hide the panel; without a manager they log and do nothing.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/AllGameData.h"
#include "game/core/ui/UIGame.h"

namespace Engine {
class Button;
}

namespace Core::AllGame {

class UIAllGameMN : public Core::DesignPattern::Singleton<UIAllGameMN> {
public:
    static constexpr const char* DATA_FILE = "all_games";

    static void OpenPanelAllGame();
    static void ClosePanelAllGame();

    // Scene settings; the data asset is read at creation and the default card used when not set.
    void SetAllGameData(AllGameData data);
    void SetWidgets(Engine::Node* panel, Engine::Node* container, Engine::Button* closePanel);
    void SetCardPrefab(Engine::Prefab prefab) { _prefabUIGame = std::move(prefab); }

    // The downloaded catalogue (empty until it came, or when it could not be had) and its cards.
    const std::vector<GameInfo>& GetGameInfos() const { return _gameInfos; }
    std::vector<UIGame*> Cards() const;

protected:
    void Awake() override;
    void Start() override;

private:
    static void ShowPanel(bool shown);
    Engine::Routine FillPanel();

    AllGameData _allGameData;
    bool _hasData = false;
    Engine::Ref<Engine::Node> _panelAllGame;
    Engine::Ref<Engine::Node> _gameInfosContainer;
    Engine::Prefab _prefabUIGame = UIGame::DefaultPrefab();
    Engine::Ref<Engine::Button> _btnClosePanelAllGame;
    std::vector<GameInfo> _gameInfos;
    std::vector<Engine::Ref<UIGame>> _cards;
};

}  // namespace Core::AllGame
