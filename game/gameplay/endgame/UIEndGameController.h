#pragma once
// UIEndGameController: the panel that ends every match, won or lost. Opening it freezes the battle, shows the
// win or the loss page with the match's gold, account experience and kills, pays the gold and experience
// into the player's resources, feeds the missions, shows an interstitial video, unlocks the next map after
// a win and opens the end-of-match hint once. Continue (one press) returns to the hub. A match pays once:
// a second opening in the same match is logged and ignored. Set the fields in the scene's builder.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIPanelController.h"
#include "game/gameplay/endgame/UIRewardEndGame.h"

namespace Vantor::EndGame {

class UIEndGameController : public Core::UI::UIPanelController<UIEndGameController> {
public:
    static constexpr const char* SCENE_MAIN = "Main";
    static constexpr const char* KILL_TEXT = "You already kill {} monster.";
    static constexpr const char* HINT_WIN = "WTF, How do you can win this map ???\n So let press continue";
    static constexpr const char* HINT_LOSE =
        "Don’t worry — every loss is a step toward mastery.\nUpgrade your gear and try again… you’ll get "
        "stronger!";

    // Scene settings (any may be left empty).
    Engine::Ref<Engine::Node> _panelLose;
    Engine::Ref<Engine::Node> _panelWin;
    Engine::Ref<Engine::Text> _txtQuantityKillMonsters;
    Engine::Ref<UIRewardEndGame> _uiRewardGold;
    Engine::Ref<UIRewardEndGame> _uiRewardExp;
    Engine::Ref<Engine::Button> _btnContinue;

    // The whole end sequence on the scene's panel (nothing without one).
    static void OpenPanel(bool isWin);
    // Back to the hub with time and the battle systems running again.
    void Continue();

    bool IsOpen() const { return _isOpen; }
    bool IsWin() const { return _isWin; }
    int OpenCount() const { return _openCount; }

protected:
    void Awake() override;

private:
    void Open(bool isWin);
    void ShowEndHint(bool isWin);

    bool _isOpen = false;
    bool _isWin = false;
    int _openCount = 0;
};

}  // namespace Vantor::EndGame
