#pragma once
// UIGamePlayController: the battle HUD (time, level, stage, gold, monster and kill counts, experience).
// For now it keeps the texts it would show; the widgets come with the HUD screen.
#include <string>

#include "game/core/scripts/Singleton.h"

namespace Vantor::GamePlay {

class UIGamePlayController : public Core::DesignPattern::Singleton<UIGamePlayController> {
public:
    // Refreshes every figure from the match controller.
    void SetUp();
    // Match time "{mm:D2}:{ss:D2}".
    void SetTime(int second);

    const std::string& TimeText() const { return _time; }
    int SetUpCount() const { return _setUpCount; }

private:
    std::string _time = "00:00";
    int _setUpCount = 0;
};

}  // namespace Vantor::GamePlay
