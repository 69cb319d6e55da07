#pragma once
// PlayerDataController: the hero's data side: level and experience (and, to come, the hero's entity, stats,
// skills and death). For now it keeps the level and experience and performs the level-ups' arithmetic.
#include <memory>

#include "ecs/Entity.h"
#include "engine/core/Behaviour.h"
#include "game/gameplay/player/PlayerData.h"

namespace Vantor::Player {

class PlayerDataController : public Engine::Behaviour {
public:
    // Scene setting: the hero's data asset.
    void SetData(std::shared_ptr<const PlayerData> data) { _data = std::move(data); }

    int Level = 0;
    Ecs::Entity PlayerEntity;  // the hero's entity in the default world; null until it is built
    int Exp = 0;               // inside the current level

    // Experience needed to leave the current level (0 without data).
    int ExpUpgrade() const { return _data ? _data->GetExpUpgradeLevel(Level) : 0; }
    // Adds experience and takes every level it covers.
    void AdjustExp(int exp);

private:
    std::shared_ptr<const PlayerData> _data;
};

}  // namespace Vantor::Player
