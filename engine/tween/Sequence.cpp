/*
 * Plays child tweens and callbacks along one timeline. The building calls take tweens out of the
 * runner, store them with a start time and stretch the duration, which the base Tween uses for
 * looping. On each step the base passes Evaluate a local time, from which it positions children
 * and fires callbacks.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

Sequence::Sequence() : Tween(0.0f, nullptr) {}

void Sequence::Extend(float end) {
    _end = std::max(_end, end);
    _duration = _end;
}

void Sequence::Place(float time, const TweenHandle<Tween>& tween) {
    Tween* free = tween.IsAlive() ? tween.Get() : nullptr;
    // Detach searches only the runner's lists, so a tween already owned by a sequence gives null
    // here.
    std::unique_ptr<Tween> owned = free ? Tweens::Detach(*free) : nullptr;
    if (!owned) {
        Log::Error("Tween sequence: the tween is not free to add (already in a sequence or finished)");
        return;
    }
    float total = owned->TotalDuration();
    if (total < 0) {
        Log::Warning("Tween sequence: an endless tween plays one loop inside a sequence");
        owned->SetLoops(1, LoopType::Restart);
        total = owned->TotalDuration();
    }
    // Join reads this: after tweens of 1 s and 0.5 s are appended, a joined one starts at 1, not
    // 1.5.
    _lastStart = time;
    Extend(time + total);
    _entries.push_back({time, std::move(owned), nullptr});
}

Sequence& Sequence::Append(const TweenHandle<Tween>& tween) {
    Place(_end, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle<Tween>& tween) {
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle<Tween>& tween) {
    Place(std::max(0.0f, time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Extend(_end + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_end, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    Extend(time);
    _entries.push_back({std::max(0.0f, time), nullptr, std::move(callback)});
    return *this;
}

void Sequence::OnLoop() {
    // Lower than any callback's start, so one placed at time 0 fires again in the new loop.
    _previous = -1.0f;
}

void Sequence::Evaluate(float local, bool) {
    for (auto& entry : _entries) {
        if (entry.Child) {
            if (entry.Child->IsTargetGone()) continue;
            // A started child is driven even before its start time, so a new loop sends it back to
            // 0.
            if (local >= entry.Start || entry.Child->_started)
                entry.Child->Goto(std::clamp(local - entry.Start, 0.0f, entry.Child->TotalDuration()));
        } else if (entry.Callback && entry.Start > _previous && entry.Start <= local) {
            Guard("Tween sequence callback", entry.Callback);
        }
    }
    _previous = local;
}

}  // namespace Engine
