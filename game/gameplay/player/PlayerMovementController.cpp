/*
 * Turns the joystick or held keys into one direction per frame, then uses it to animate, face and
 * move the hero. StickDirection picks the input; Update scales it to unit length, stores it for
 * MoveDirection() and applies it to the view and then to the node.
 */
#include "game/gameplay/player/PlayerMovementController.h"

#include <SDL_keycode.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Vantor::Player {

glm::vec2 PlayerMovementController::StickDirection() const {
    if (_joystick.IsAlive()) {
        const glm::vec2 stick = _joystick->Direction();
        // A centred joystick falls through to the keys, so both inputs work together.
        if (stick != glm::vec2(0.0f)) return stick;
    }
    glm::vec2 keys(0.0f);
    if (Engine::Input::KeyHeld(SDLK_a) || Engine::Input::KeyHeld(SDLK_LEFT)) keys.x -= 1.0f;
    if (Engine::Input::KeyHeld(SDLK_d) || Engine::Input::KeyHeld(SDLK_RIGHT)) keys.x += 1.0f;
    if (Engine::Input::KeyHeld(SDLK_s) || Engine::Input::KeyHeld(SDLK_DOWN)) keys.y -= 1.0f;
    if (Engine::Input::KeyHeld(SDLK_w) || Engine::Input::KeyHeld(SDLK_UP)) keys.y += 1.0f;
    const float length = std::sqrt(keys.x * keys.x + keys.y * keys.y);
    // Diagonals must not be faster: W and D give (1, 1), length 1.414, returned as about (0.707,
    // 0.707).
    return length > 1.0f ? keys / length : keys;
}

void PlayerMovementController::Update() {
    if (!_playerDataController.IsAlive()) return;
    PlayerDataController& data = *_playerDataController;
    if (data.PlayerEntity.IsNull() || data.IsDie()) return;
    const glm::vec2 stick = StickDirection();
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // Only the angle of the stick survives, so a half push moves at full speed; the threshold
    // avoids dividing by zero.
    const glm::vec2 direction = length > 1e-5f ? stick / length : glm::vec2(0.0f);
    _moveDirection = direction;
    HeroView* view = data.Character();
    if (view) {
        view->SetRunning(direction != glm::vec2(0.0f));
        // Facing stays as it is while an action plays.
        if (!view->IsPlayingAction())
            PlayerDataController::SetDirectionCharacter(view, glm::vec3(direction, 0.0f));
    }
    // A rooted hero has already turned and animated above; only the step is withheld.
    if (data.StatusComponent.IsRoot) return;
    GetNode().LocalPosition +=
        glm::vec3(direction, 0.0f) * data.CurrentStatusInfo().MoveSpeed * Engine::Time::DeltaTime();
}

}  // namespace Vantor::Player
