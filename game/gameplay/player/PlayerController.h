#pragma once
// PlayerController: links the hero object's controllers; the match controller holds it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/gameplay/player/PlayerAttackController.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/player/PlayerMovementController.h"

namespace Vantor::Player {

class PlayerController : public Engine::Behaviour {
public:
    Engine::Ref<Player::PlayerDataController> PlayerDataController;
    Engine::Ref<Player::PlayerAttackController> PlayerAttackController;
    Engine::Ref<Player::PlayerMovementController> PlayerMovementController;
};

}  // namespace Vantor::Player
