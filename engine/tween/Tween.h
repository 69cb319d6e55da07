#pragma once
// One running animation: a value driven from a start to an end over Duration seconds after Delay, eased,
// repeated Loops times (-1: forever; Yoyo plays every second loop backwards), on scaled or unscaled time.
// Owned by Tweens; refer to one through Ref<Tween>. A tween bound to a target stops silently once the
// target is gone (no completion callback), and Tweens::Kill(target) stops all of a target's tweens.
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

class Tween : public Object {
public:
    // Called with the eased progress (0..1, may overshoot); `starting` is true once, on the first call,
    // so relative tweens can read their start value.
    using Apply = std::function<void(float eased, bool starting)>;

    Tween(float duration, Apply apply);
    ~Tween() override = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with `complete` it first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed && !_completed; }
    bool IsCompleted() const { return _completed; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsTargetGone() const { return _hasTarget && !_target->Alive; }
    bool HasTarget(const Object& target) const { return _hasTarget && _target == target.LifetimeToken(); }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Delay plus every loop; negative for endless tweens.
    float TotalDuration() const;
    float Elapsed() const { return _elapsed; }

    // Advances by `dt` seconds (Tweens calls this).
    void Advance(float dt);
    // Sets the tween to `elapsed` seconds since it began (delay included). Sequences drive children so.
    void Goto(float elapsed);

protected:
    // Shows the tween at `local` seconds into one loop, played forwards.
    virtual void Evaluate(float local, bool starting);
    virtual void OnLoop() {}

private:
    Apply _apply;
    std::function<void()> _onComplete;
    std::shared_ptr<const Lifetime> _target;
    float _duration;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    int _loops = 1;
    int _currentLoop = -1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Linear;
    bool _unscaled = false;
    bool _hasTarget = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    friend class Sequence;
};

}  // namespace Engine
