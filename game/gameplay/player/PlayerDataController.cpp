#include "game/gameplay/player/PlayerDataController.h"

namespace Vantor::Player {

void PlayerDataController::AdjustExp(int exp) {
    Exp += exp;
    // A curve step below 1 would never end; the data check refuses such a curve.
    while (ExpUpgrade() > 0 && Exp >= ExpUpgrade()) {
        int need = ExpUpgrade();
        ++Level;
        Exp -= need;
    }
}

}  // namespace Vantor::Player
