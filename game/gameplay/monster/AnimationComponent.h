#pragma once
// AnimationComponent: a creature's sprite-sheet clock: the state whose frames are shown, the frame, its
// timer (seconds) and the state's parameters, loaded from the monster data when HasStateChanged is set.
#include "game/gameplay/base/ActionState.h"

namespace Vantor::Monster {

struct AnimationComponent {
    GamePlay::ActionState State = GamePlay::ActionState::Idle;
    int CurrentFrame = 0;
    float FrameTimer = 0.0f;
    float FrameDuration = 0.0f;
    int FrameCount = 0;
    bool HasFrameChanged = true;
    bool HasStateChanged = true;
    bool IsLoop = false;
};

}  // namespace Vantor::Monster
