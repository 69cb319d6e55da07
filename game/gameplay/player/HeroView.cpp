#include "game/gameplay/player/HeroView.h"

#include "engine/core/Time.h"

namespace Vantor::Player {

void HeroView::SetRunning(bool running) {
    _running = running;
}

void HeroView::PlayShot() {
    if (!_dead) _shotLeft = SHOT_SECONDS;
}

void HeroView::PlayDeath() {
    _dead = true;
    _unscaled = true;
    _shotLeft = 0.0f;
}

HeroView::Pose HeroView::CurrentPose() const {
    if (_dead) return Pose::Dead;
    if (_shotLeft > 0.0f) return Pose::Shoot;
    return _running ? Pose::Run : Pose::Idle;
}

void HeroView::Update() {
    const float dt = _unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    if (_shotLeft > 0.0f) _shotLeft -= dt;
}

}  // namespace Vantor::Player
