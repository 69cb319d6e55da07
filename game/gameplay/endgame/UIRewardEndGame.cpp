/*
 * Writes one reward line's amount and switches its badge; a reference left empty makes the
 * matching setter do nothing.
 */
#include "game/gameplay/endgame/UIRewardEndGame.h"

#include "engine/core/Node.h"
#include "game/core/scripts/ExtensionMN.h"

namespace Vantor::EndGame {

void UIRewardEndGame::SetQuantity(int quantity) {
    if (auto* text = _txtQuantity.Get()) text->Content = Core::Extension::ExtensionMN::FormatN0(quantity);
}

void UIRewardEndGame::SetBonus(bool isBonus) {
    if (auto* bonus = _objBonus.Get()) bonus->SetActive(isBonus);
}

}  // namespace Vantor::EndGame
