#pragma once
// UIRewardEndGame: one reward line of the end panel: the amount (grouped thousands, no decimals) and a bonus
// badge.
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace Vantor::EndGame {

class UIRewardEndGame : public Engine::Behaviour {
public:
    // Scene settings (either may be left empty).
    Engine::Ref<Engine::Text> _txtQuantity;
    Engine::Ref<Engine::Node> _objBonus;

    void SetQuantity(int quantity);
    void SetBonus(bool isBonus);
};

}  // namespace Vantor::EndGame
