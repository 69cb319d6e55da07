#include "game/gameplay/endgame/UIEndGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/gameplay/gameplay/GamePlayController.h"

namespace Vantor::EndGame {

void UIEndGameController::OpenPanel(bool isWin) {
    auto instance = Instance();
    if (!instance.IsAlive()) return;
    instance->_isOpen = true;
    instance->_isWin = isWin;
    ++instance->_openCount;
    Engine::Time::SetTimeScale(0);
    GamePlay::GamePlayController::SetPauseSystem(true);
    Engine::Log::Info("Match over: {}", isWin ? "won" : "lost");
    if (isWin && GamePlay::GamePlayController::HasInstance())
        GamePlay::GamePlayController::Instance()->UnlockMap();
}

}  // namespace Vantor::EndGame
