#pragma once
// PlayerMovementController: moves and faces the hero by the on-screen joystick; on a desktop the WASD and
// arrow keys drive the same stick.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/player/PlayerDataController.h"

namespace Vantor::Player {

class PlayerMovementController : public Engine::Behaviour {
public:
    void SetPlayerDataController(Engine::Ref<PlayerDataController> data) { _playerDataController = data; }
    void SetJoystick(Engine::Ref<Engine::Joystick> joystick) { _joystick = joystick; }

    // The stick this frame: the joystick while it is held or off centre, else the keys (length up to 1).
    glm::vec2 StickDirection() const;
    // The last normalised move direction (zero when standing).
    glm::vec2 MoveDirection() const { return _moveDirection; }

protected:
    void Update() override;

private:
    Engine::Ref<PlayerDataController> _playerDataController;
    Engine::Ref<Engine::Joystick> _joystick;
    glm::vec2 _moveDirection{0.0f};
};

}  // namespace Vantor::Player
