#pragma once
// UIEndGameController: the panel that ends every match, won or lost. For now it freezes the battle, notes the
// result and unlocks the next map after a win; the pages, rewards and missions come with the panel.
#include "game/core/scripts/Singleton.h"

namespace Vantor::EndGame {

class UIEndGameController : public Core::DesignPattern::Singleton<UIEndGameController> {
public:
    static void OpenPanel(bool isWin);

    bool IsOpen() const { return _isOpen; }
    bool IsWin() const { return _isWin; }
    int OpenCount() const { return _openCount; }

private:
    bool _isOpen = false;
    bool _isWin = false;
    int _openCount = 0;
};

}  // namespace Vantor::EndGame
