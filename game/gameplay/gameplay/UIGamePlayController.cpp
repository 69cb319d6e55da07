#include "game/gameplay/gameplay/UIGamePlayController.h"

#include <fmt/format.h>

#include "game/gameplay/gameplay/GamePlayController.h"

namespace Vantor::GamePlay {

void UIGamePlayController::SetUp() {
    ++_setUpCount;
    SetTime(GamePlayController::CurrentTime());
}

void UIGamePlayController::SetTime(int second) {
    _time = fmt::format("{:02}:{:02}", second / 60, second % 60);
}

}  // namespace Vantor::GamePlay
