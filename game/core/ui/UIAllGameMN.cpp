/*
 * Fills a panel with game cards once and afterwards only shows or hides it. Awake settles the data
 * source, Start hides the panel and starts FillPanel, and FillPanel waits for the download before
 * it makes cards. Opening and closing are static and go through the singleton, so callers need no
 * pointer to the manager.
 */
#include "game/core/ui/UIAllGameMN.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Core::AllGame {

void UIAllGameMN::SetAllGameData(AllGameData data) {
    _allGameData = std::move(data);
    _hasData = true;
}

void UIAllGameMN::SetWidgets(Engine::Node* panel, Engine::Node* container, Engine::Button* closePanel) {
    _panelAllGame = Engine::Ref<Engine::Node>(panel);
    _gameInfosContainer = Engine::Ref<Engine::Node>(container);
    _btnClosePanelAllGame = Engine::Ref<Engine::Button>(closePanel);
}

void UIAllGameMN::Awake() {
    Singleton::Awake();
    // Data handed over earlier wins over the asset.
    if (!_hasData)
        if (auto table = Engine::Assets::Load<AllGameData>(DATA_FILE)) SetAllGameData(*table);
}

void UIAllGameMN::Start() {
    // The listener captures nothing and looks the manager up at click time.
    if (Engine::Button* close = _btnClosePanelAllGame.Get()) close->OnClick.AddListener([] { ClosePanelAllGame(); });
    if (Engine::Node* panel = _panelAllGame.Get()) panel->SetActive(false);
    StartRoutine(FillPanel());
}

Engine::Routine UIAllGameMN::FillPanel() {
    auto infos = std::make_shared<Core::AllGame::GameInfos>();
    co_await _allGameData.GetGameInfosAsync(infos);
    if (!*infos) co_return;  // nothing to show: the panel stays empty
    _gameInfos = std::move(**infos);
    // Cards go into the container, else into the panel, else under this node.
    Engine::Node* container = _gameInfosContainer ? _gameInfosContainer.Get() : _panelAllGame.Get();
    if (!container) container = &GetNode();
    for (const GameInfo& info : _gameInfos) {
        Engine::Node* node = GetNode().GetRuntime().Instantiate(_prefabUIGame, container);
        auto* card = node ? node->GetBehaviour<UIGame>() : nullptr;
        // All cards come from the same template, so one without UIGame ends the loop; the stray
        // node is removed and the catalogue itself is kept.
        if (!card) {
            Engine::Log::Error("The game card template has no UIGame");
            if (node) node->Destroy();
            co_return;
        }
        card->SetUp(info);
        _cards.emplace_back(card);
        // Not awaited, so a slow icon does not hold up the next card.
        StartRoutine(card->GetIcon());
    }
}

std::vector<UIGame*> UIAllGameMN::Cards() const {
    std::vector<UIGame*> cards;
    // Cards destroyed since are left out, so positions may not match the catalogue.
    for (const auto& card : _cards)
        if (UIGame* live = card.Get()) cards.push_back(live);
    return cards;
}

void UIAllGameMN::OpenPanelAllGame() {
    ShowPanel(true);
}

void UIAllGameMN::ClosePanelAllGame() {
    ShowPanel(false);
}

void UIAllGameMN::ShowPanel(bool shown) {
    auto manager = Instance();
    if (!manager) {
        Engine::Log::Error("The game catalogue has no manager to {}", shown ? "open" : "close");
        return;
    }
    if (Engine::Node* panel = manager->_panelAllGame.Get()) panel->SetActive(shown);
}

}  // namespace Core::AllGame
