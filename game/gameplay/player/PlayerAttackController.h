#pragma once
// PlayerAttackController: the hero's automatic attack: every 1 / AttackSpeed seconds it shoots an arrow at
// its target when that is within Range, plus the side shots of the horizontal multi-shot skill.
#include <vector>

#include "ecs/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/player/PlayerDataController.h"

namespace Vantor::Player {

class PlayerAttackController : public Engine::Behaviour {
public:
    static constexpr float SPEED_ARROW = 2.0f;      // arrow speed per point of AttackSpeed
    static constexpr float ARROW_DISTANCE = 20.0f;  // world units an arrow flies
    static constexpr float SIDE_SHOT_DEGREES = 20.0f;

    void SetPlayerDataController(Engine::Ref<PlayerDataController> data) { _playerDataController = data; }

    // The shot's direction from the hero at `hero` to `target` given the hero's Range: zero when the target
    // is out of range or at the origin (no target).
    static glm::vec3 AimDirection(const glm::vec3& hero, const glm::vec3& target, float range);
    // Angles (radians) of `quantity` side shots around `baseAngle`: -20, +20, -40, +40 ... degrees.
    static void SideShotAngles(float baseAngle, int quantity, std::vector<float>& out);

    // One attack: aim, face, and shoot when there is something to shoot at. True when it shot.
    bool Attack();
    // One hero arrow along `direction` dealing `percentDame` of the hero's damage.
    void CreateArrow(const glm::vec3& direction, float percentDame);

protected:
    void Start() override;

private:
    Engine::Routine AttackLoop();

    Engine::Ref<PlayerDataController> _playerDataController;
    std::vector<float> _sideAngles;
};

}  // namespace Vantor::Player
