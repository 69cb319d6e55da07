#pragma once
// The small per-creature records of the battle: its kind (position in the monster table), its level and
// its action state this frame.
#include "game/gameplay/base/ActionState.h"

namespace Vantor::GamePlay {

// The creature's kind: its position in the monster table.
struct MonsterIndexComponent {
    int MonsterIndex = 0;
};

// The creature's level.
struct LevelComponent {
    int Level = 0;
};

// What the creature is doing this frame.
struct ActionStateComponent {
    ActionState State = ActionState::Idle;
};

}  // namespace Vantor::GamePlay
