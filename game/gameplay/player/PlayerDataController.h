#pragma once
// PlayerDataController: the hero's data side: builds the hero's entity and stats and grants its starting
// skills, mirrors object and entity every frame (stats, targetable position, camera size and the screen
// corners spawning uses), owns experience and level-ups, and runs the death once.
#include <memory>

#include "ecs/Entity.h"
#include "ecs/World.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/BattleCamera.h"
#include "game/gameplay/player/HeroView.h"
#include "game/gameplay/player/PlayerData.h"

namespace Vantor::Player {

class PlayerDataController : public Engine::Behaviour {
public:
    static constexpr float DEATH_SECONDS = 1.5f;  // real time between the death and the end panel
    static constexpr float MIN_CAMERA_SIZE = 3.0f;

    // Scene settings: the hero's data asset, its look and the battle camera.
    void SetData(std::shared_ptr<const PlayerData> data) { _data = std::move(data); }
    void SetView(Engine::Ref<HeroView> view) { _character = view; }
    void SetCamera(Engine::Ref<GamePlay::BattleCamera> camera) { _camera = camera; }

    int Level = 0;
    int Exp = 0;                                // inside the current level
    GamePlay::StatusComponent StatusComponent;  // the entity's, as of the last mirror step
    Ecs::Entity PlayerEntity;                   // null until built

    // Experience needed to leave the current level (0 without data).
    int ExpUpgrade() const { return _data ? _data->GetExpUpgradeLevel(Level) : 0; }
    const GamePlay::StatusInfo& CurrentStatusInfo() const { return StatusComponent.CurrentStatus; }
    const GamePlay::StatusInfo& BaseStatusInfo() const { return StatusComponent.BaseStatus; }
    const GamePlay::StatusInfo& MaxStatusInfo() const { return StatusComponent.MaxStatus; }
    bool IsDie() const { return StatusComponent.CurrentStatus.Hp <= 0.0f; }
    bool IsDying() const { return _isDying; }
    HeroView* Character() const { return _character.Get(); }

    // The hero's stat block: its base stats plus the equipped items' totals; base, current and max all the
    // same, not rooted.
    static GamePlay::StatusComponent GetPlayerStatusComponent(const GamePlay::StatusInfo& base);
    // Faces the view right when direction.x >= 0, left otherwise; a direction of (near) zero length
    // changes nothing.
    static void SetDirectionCharacter(HeroView* view, const glm::vec3& direction);

    // Adds experience and takes every level it covers: each adds its growth to the entity's current and
    // max stats and opens the skill choice once.
    void AdjustExp(int exp);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine BuildEntity();
    Engine::Routine Die();
    void Mirror();
    // True once the end panel is open: a match that has ended (won, or lost) plays no death.
    static bool MatchEnded();

    std::shared_ptr<const PlayerData> _data;
    Engine::Ref<HeroView> _character;
    Engine::Ref<GamePlay::BattleCamera> _camera;
    Ecs::World* _entityManager = nullptr;
    bool _isDying = false;
};

}  // namespace Vantor::Player
