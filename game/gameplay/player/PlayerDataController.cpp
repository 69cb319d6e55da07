/*
 * Builds the hero entity, keeps it in step with the scene object and handles experience and death.
 * Awake fetches the world, Start launches BuildEntity, and Update mirrors only once PlayerEntity
 * is set. Stats flow from the entity to this object, the HUD and the camera, while position,
 * rotation and scale flow from the object to the entity. A lasting stat change must therefore be
 * written to the entity, as AdjustExp does.
 */
#include "game/gameplay/player/PlayerDataController.h"

#include <algorithm>

#include "ecs/Transform.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/SkillHooks.h"
#include "game/gameplay/gameplay/UIGamePlayController.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/rune/UIRuneController.h"

namespace Vantor::Player {

using namespace GamePlay;

GamePlay::StatusComponent PlayerDataController::GetPlayerStatusComponent(const StatusInfo& base) {
    // The equipped items' and the equipped runes' totals, added per stat and percentage flag.
    StatusInfo status = base;
    // Equipment and runes go in before the block is copied, so they are part of the base stats and
    // level growth counts them too.
    status.AddProperties(std::vector<std::vector<Inventory::Data::Property>>{
        Vantor::Equipment::UIEquipmentController::EquipmentProperties, Vantor::Rune::UIRuneController::RunesProperties});
    GamePlay::StatusComponent component;
    component.BaseStatus = component.CurrentStatus = component.MaxStatus = status;
    component.IsRoot = false;
    return component;
}

void PlayerDataController::SetDirectionCharacter(HeroView* view, const glm::vec3& direction) {
    if (!view) return;
    // A zero direction means there is no target; without this check its x of 0 would turn the hero
    // right.
    if (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z < 1e-10f) return;
    view->SetFacingRight(direction.x >= 0.0f);
}

void PlayerDataController::Awake() {
    _entityManager = &Engine::DefaultWorld::Get();
}

void PlayerDataController::Start() {
    // Without data PlayerEntity stays null, which also keeps the attack loop waiting.
    if (!_data) {
        Engine::Log::Error("PlayerDataController: no hero data; the hero has no entity");
        return;
    }
    StartRoutine(BuildEntity());
}

Engine::Routine PlayerDataController::BuildEntity() {
    co_await Engine::WaitUntil([] {
        PrefabComponent empty;
        return PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty);
    });
    PrefabComponent empty;
    // Looked up again because the copy filled by the wait condition is gone.
    PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty);
    Ecs::World& world = *_entityManager;
    Core::ECS::EntityManagerEntityWriter writer(world);
    Ecs::Entity e = writer.Instantiate(empty.Prefab);
    writer.AddComponent(e, PlayerTagComponent{});
    writer.AddComponent(e, TargetableComponent{});
    writer.AddComponent(e, TargetComponent{});
    writer.AddComponent(e, ActionStateComponent{ActionState::Idle});
    // Only a placeholder: Mirror writes the node's position, rotation and scale over it.
    writer.AddOrSetComponent(e, Ecs::LocalTransform{Ecs::float3(0.0f), Ecs::quaternion(0, 0, 0, 0), 0.0f});
    writer.AddComponent(e, GetPlayerStatusComponent(_data->Status));
    writer.AddBuffer<EffectBuffer>(e);
    SkillHooks::AddSkillBuffer(writer, e);
    // Published only when all components are on, because Update and the attack loop take a
    // non-null entity as complete. The stats copy follows without a suspension in between, so
    // neither sees it empty.
    PlayerEntity = e;
    StatusComponent = world.GetComponent<GamePlay::StatusComponent>(e);
    // Listed levels count from 0, so Level 0 still grants one level of the skill.
    for (const auto& skill : _data->Skills)
        SkillHooks::IncreasePlayerSkillLevel(skill.TypeSkill, skill.Level + 1);
    Core::Loading::UILoadingMN::CloseLoading();
}

void PlayerDataController::Update() {
    if (PlayerEntity.IsNull() || !_entityManager || !_entityManager->Exists(PlayerEntity)) return;
    Mirror();
}

void PlayerDataController::Mirror() {
    Ecs::World& world = *_entityManager;
    // Overwrites the copy each frame, so changes made to it alone are lost.
    StatusComponent = world.GetComponent<GamePlay::StatusComponent>(PlayerEntity);
    if (auto* hud = GamePlay::UIGamePlayController::Instance().Get()) hud->SetStatus(StatusComponent);
    const Engine::Node& node = GetNode();
    const glm::vec3 p = node.WorldPosition();
    world.SetComponent(PlayerEntity, TargetableComponent{p, PlayerEntity});
    auto& transform = world.GetComponent<Ecs::LocalTransform>(PlayerEntity);
    transform.Position = p;
    transform.Rotation = node.LocalRotation;
    // The entity has a single scale, taken from the node's x.
    transform.Scale = node.LocalScale.x;
    if (_camera.IsAlive()) {
        auto& camera = _camera->Camera;
        // Range 4 gives size 6, while range 1 gives 1.5 and is raised to 3. The size is set before
        // the corners are taken, so that they match the new view.
        camera.Size = std::max(StatusComponent.CurrentStatus.Range * 1.5f, MIN_CAMERA_SIZE);
        const float depth = camera.Near + 10.0f;
        Monster::MonsterSpawnerSystem::PositionScreenMin = _camera->ViewportToWorldPoint({0.0f, 0.0f}, depth);
        Monster::MonsterSpawnerSystem::PositionScreenMax = _camera->ViewportToWorldPoint({1.0f, 1.0f}, depth);
    }
    // Hp stays at 0 after the death, so _isDying keeps the routine from being started again every
    // frame.
    if (IsDie() && !_isDying && !MatchEnded()) StartRoutine(Die());
}

bool PlayerDataController::MatchEnded() {
    auto panel = EndGame::UIEndGameController::Instance();
    return panel.IsAlive() && panel->IsOpen();
}

Engine::Routine PlayerDataController::Die() {
    _isDying = true;
    GamePlayController::SetPauseAll(true);
    if (_character.IsAlive()) _character->PlayDeath();
    Engine::Log::Info("The hero died");
    // Real time, because everything was paused just above.
    co_await Engine::WaitRealtime(DEATH_SECONDS);
    EndGame::UIEndGameController::OpenPanel(false);
}

void PlayerDataController::AdjustExp(int exp) {
    // On the default curve, 100 experience at level 0 pays 40, then 41, and stops at level 2 with
    // 19 left, as 43 are needed. Without data the cost is 0, so experience only piles up.
    Exp += exp;
    // A curve step below 1 would never end; the data check refuses such a curve.
    while (ExpUpgrade() > 0 && Exp >= ExpUpgrade()) {
        // Read before Level rises, since the cost depends on it.
        int need = ExpUpgrade();
        ++Level;
        Exp -= need;
        if (_data && _entityManager && _entityManager->Exists(PlayerEntity) &&
            _entityManager->HasComponent<GamePlay::StatusComponent>(PlayerEntity)) {
            auto& live = _entityManager->GetComponent<GamePlay::StatusComponent>(PlayerEntity);
            // Growth is taken from the base stats, which stay unchanged here, so it does not
            // compound: base Hp 120 and 0.1 add 12 at each level.
            const StatusInfo growth = live.BaseStatus * _data->StatusPercentIncreaseEachLevel;
            // Current and max rise by the same amount, so missing Hp stays missing: 30 of 100
            // becomes 42 of 112.
            live.CurrentStatus = live.CurrentStatus + growth;
            live.MaxStatus = live.MaxStatus + growth;
        }
        SkillHooks::OpenLevelUpChoice();
    }
}

void PlayerDataController::OnDestroy() {
    if (_entityManager && !PlayerEntity.IsNull()) _entityManager->DestroyEntity(PlayerEntity);
    // Cleared so that a later check sees no hero instead of a destroyed entity.
    PlayerEntity = {};
}

}  // namespace Vantor::Player
