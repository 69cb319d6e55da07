/*
 * Runs the hero's attack as a routine that starts once the data controller has built the hero
 * entity. Each round reads the target from that entity, turns it into a direction, faces the view
 * and fires one main arrow, followed by any side arrows. The stats come from the data controller's
 * mirrored copy, while arrows start at this object's own position. CreateArrow is the one path by
 * which both kinds of arrow reach the projectile system.
 */
#include "game/gameplay/player/PlayerAttackController.h"

#include <cmath>
#include <limits>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Node.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/core/sound/SoundMN.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/base/TypeSound.h"
#include "game/gameplay/gameplay/SkillHooks.h"
#include "game/gameplay/projectile/ProjectileSystem.h"

namespace Vantor::Player {

using namespace GamePlay;

glm::vec3 PlayerAttackController::AimDirection(const glm::vec3& hero, const glm::vec3& target, float range) {
    const float targetLengthSq = target.x * target.x + target.y * target.y + target.z * target.z;
    const glm::vec3 to = target - hero;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // Hero (0, 0, 0), target (3, 4, 0) and range 5 give distance 5 and direction (0.6, 0.8, 0);
    // range 4.9 gives zero. The negated comparison also rejects a NaN distance.
    if (!(range >= distance) || targetLengthSq < 1e-10f) return glm::vec3(0.0f);
    // A target right on top of the hero has no direction, and dividing would blow up.
    return distance < 1e-5f ? glm::vec3(0.0f) : to / distance;
}

void PlayerAttackController::SideShotAngles(float baseAngle, int quantity, std::vector<float>& out) {
    // Attack passes the same vector every time, so old angles must go first.
    out.clear();
    for (int i = 0; i < quantity; ++i) {
        // Integer division pairs the shots: i = 0 and 1 are one step out, i = 2 and 3 two steps.
        // An odd quantity leaves its last shot alone on the minus side.
        const float offset = static_cast<float>(i / 2 + 1) * SIDE_SHOT_DEGREES * (3.14159265f / 180.0f);
        out.push_back(i % 2 == 0 ? baseAngle - offset : baseAngle + offset);
    }
}

void PlayerAttackController::Start() {
    if (auto* view = _playerDataController.IsAlive() ? _playerDataController->Character() : nullptr)
        view->SetFacingDown();
    StartRoutine(AttackLoop());
}

Engine::Routine PlayerAttackController::AttackLoop() {
    // BuildEntity sets the entity and the mirrored stats in one go, so a non-null entity also
    // means AttackSpeed and Range are filled in.
    co_await Engine::WaitUntil(
        [this] { return _playerDataController.IsAlive() && !_playerDataController->PlayerEntity.IsNull(); });
    co_await Engine::NextFrame();
    while (_playerDataController.IsAlive()) {
        Attack();
        const float speed = _playerDataController->CurrentStatusInfo().AttackSpeed;
        // An AttackSpeed of 0 (or less) stops the attack for good.
        if (!(speed > 0.0f)) co_await Engine::WaitUntil([] { return false; });
        // Speed is read anew each round, so a change counts from the next wait: 2 gives 0.5
        // seconds. A round without a shot waits just as long.
        co_await Engine::Wait(1.0f / speed);
    }
}

bool PlayerAttackController::Attack() {
    if (!_playerDataController.IsAlive()) return false;
    PlayerDataController& data = *_playerDataController;
    Ecs::World& world = Engine::DefaultWorld::Get();
    TargetComponent target;
    if (data.PlayerEntity.IsNull() || !world.TryGetComponent(data.PlayerEntity, target)) return false;
    const glm::vec3 hero = GetNode().WorldPosition();
    const glm::vec3 direction = AimDirection(hero, target.TargetPosition, data.CurrentStatusInfo().Range);
    // A zero direction leaves the facing alone, so this can come before the check for a shot.
    PlayerDataController::SetDirectionCharacter(data.Character(), direction);
    if (direction == glm::vec3(0.0f)) return false;
    if (auto* view = data.Character()) view->PlayShot();
    Core::Sound::SoundMN::PlaySound(GamePlay::TypeSound::ShootArrow);
    CreateArrow(direction, 1.0f);
    const auto multiShot = SkillHooks::MultiShotHorizontal(data.PlayerEntity);
    // Side arrows only accompany a main shot; they fan out in the xy plane, each with the skill's
    // own damage share.
    if (multiShot && multiShot->QuantityArrow >= 1) {
        SideShotAngles(std::atan2(direction.y, direction.x), multiShot->QuantityArrow, _sideAngles);
        for (float angle : _sideAngles)
            CreateArrow(glm::vec3(std::cos(angle), std::sin(angle), 0.0f), multiShot->PercentDame);
    }
    return true;
}

void PlayerAttackController::CreateArrow(const glm::vec3& direction, float percentDame) {
    if (!_playerDataController.IsAlive()) return;
    const PlayerDataController& data = *_playerDataController;
    Core::ECS::EntityManagerEntityWriter writer(Engine::DefaultWorld::Get());
    Projectile::ProjectileSystem::CreateArrow(writer, GetNode().WorldPosition(), direction,
                                              data.CurrentStatusInfo().AttackSpeed * SPEED_ARROW,
                                              data.PlayerEntity, TypeCreature::Player, TypeCreature::Monster,
                                              percentDame, -1, ARROW_DISTANCE, false);
}

}  // namespace Vantor::Player
