/*
 * Adds regeneration times frame time to the Hp and Mp of each status, in parallel because a call
 * touches no status but its own.
 */
#include "game/gameplay/gameplay/RegenerationSystem.h"

#include <algorithm>

namespace Vantor::GamePlay {

void RegenerationSystem::Regenerate(StatusComponent& status, float dt) {
    StatusInfo& current = status.CurrentStatus;
    if (current.Hp <= 0.0f) return;
    // With 95 of 100 Hp, a regeneration of 20 and dt 0.5, the sum of 105 is cut to 100.
    current.Hp = std::min(current.Hp + current.RegenerationHp * dt, status.MaxStatus.Hp);
    current.Mp = std::min(current.Mp + current.RegenerationMp * dt, status.MaxStatus.Mp);
}

void RegenerationSystem::OnCreate() {
    _statuses = World().Query().All<StatusComponent>().Build();
}

void RegenerationSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    _statuses.ParallelForEach<StatusComponent>([dt](StatusComponent& status) { Regenerate(status, dt); });
}

}  // namespace Vantor::GamePlay
