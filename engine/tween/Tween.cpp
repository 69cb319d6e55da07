/*
 * Turns elapsed time into a loop number, a time within that loop and an eased value for the apply
 * function. The runner's Advance, Kill with completion and a sequence all go through Goto. Goto
 * refuses killed tweens but not completed ones, which lets a looping sequence replay finished
 * children.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"

namespace Engine {

Tween::Tween(float duration, Apply apply) : _apply(std::move(apply)), _duration(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    _hasTarget = target != nullptr;
    _target = target ? target->LifetimeToken() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

float Tween::TotalDuration() const {
    if (_loops < 0) return -1.0f;
    return _delay + _duration * static_cast<float>(_loops);
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Must come before the killed flag, which makes Goto return at once. An endless tween has no
    // end to jump to and just stops.
    if (complete && _loops >= 0) Goto(TotalDuration());
    _killed = true;
}

void Tween::Advance(float dt) {
    if (!IsActive()) return;
    if (IsTargetGone()) {
        _killed = true;
        return;
    }
    Goto(_elapsed + dt);
}

void Tween::Evaluate(float local, bool starting) {
    float p = _duration > 0 ? local / _duration : 1.0f;
    if (_apply) _apply(Engine::Evaluate(_ease, p), starting);
}

void Tween::Goto(float elapsed) {
    if (_killed) return;
    _elapsed = elapsed;
    float t = elapsed - _delay;
    if (t < 0) return;
    bool starting = !_started;
    _started = true;

    int loop = 0;
    float local = t;
    bool finished = false;
    if (_duration <= 0) {
        finished = true;
        loop = std::max(0, _loops - 1);
        local = 0;
    } else {
        // With a duration of 2, t = 5 gives loop 2 and local 1. If only 2 loops were set, that is
        // past the end, so loop becomes 1 and local 2.
        loop = static_cast<int>(std::floor(t / _duration));
        local = t - static_cast<float>(loop) * _duration;
        if (_loops >= 0 && loop >= _loops) {
            finished = true;
            loop = _loops - 1;
            local = _duration;
        }
    }
    if (loop != _currentLoop) {
        // -1 means no loop has begun, so the first step is not reported as a loop change.
        if (_currentLoop >= 0) OnLoop();
        _currentLoop = loop;
    }
    bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Evaluate(backwards ? _duration - local : local, starting);
    if (finished && !_completed) {
        // Set before the callback runs, so a Kill made from inside it does nothing.
        _completed = true;
        if (_onComplete) Guard("Tween completion", _onComplete);
    }
}

}  // namespace Engine
