/*
 * Records the hero's facing, running, shot and death state and forwards changes to the character
 * rig when Awake found one. CurrentPose ranks these states: death over a shot, a shot over
 * running. Nothing here clears the death flag, so PlayDeath is final.
 */
#include "game/gameplay/player/HeroView.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Vantor::Player {

using Platform::Rig::RigAction;
using Platform::Rig::RigDirection;

void HeroView::Awake() {
    _rig = GetNode().GetBehaviour<Platform::Rig::CharacterRig>();
}

void HeroView::SetFacingRight(bool right) {
    _facingRight = right;
    if (_rig.IsAlive()) _rig->SetDirection(right ? RigDirection::Right : RigDirection::Left);
}

void HeroView::SetFacingDown() {
    _facingRight = true;
    if (_rig.IsAlive()) _rig->SetDirection(RigDirection::Down);
}

void HeroView::SetRunning(bool running) {
    _running = running;
    // After death the flag is still stored but not forwarded, so the rig keeps its death pose.
    if (_rig.IsAlive() && !_dead) _rig->SetState(running ? RigAction::Run : RigAction::Idle);
}

void HeroView::PlayShot() {
    if (_dead) return;
    _shotLeft = SHOT_SECONDS;
    if (_rig.IsAlive()) _rig->PlayBowShot();
}

void HeroView::PlayDeath() {
    _dead = true;
    _unscaled = true;
    _shotLeft = 0.0f;
    if (_rig.IsAlive()) {
        // Set before the death starts, so that it plays on real time from its first frame.
        _rig->SetUnscaledTime(true);
        _rig->PlayDeath();
    }
}

bool HeroView::IsPlayingAction() const {
    // A rig decides by its own animation; the countdown only matters without one.
    if (_rig.IsAlive()) return _rig->IsPlayingAction();
    return _shotLeft > 0.0f;
}

HeroView::Pose HeroView::CurrentPose() const {
    if (_dead) return Pose::Dead;
    if (IsPlayingAction()) return Pose::Shoot;
    return _running ? Pose::Run : Pose::Idle;
}

void HeroView::Update() {
    const float dt = _unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    if (_shotLeft > 0.0f) _shotLeft -= dt;
}

}  // namespace Vantor::Player
