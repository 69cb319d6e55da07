#pragma once
// TweenHandle: what the tween helpers hand back. It knows whether its tween still runs and never dangles:
// once the tween has completed or been killed the settings do nothing, and once the runner has freed it
// Get is null. Settings chain like the tween's own:
//   Tweens::Scale(node, {2, 2, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Sequence;

template <typename T = Tween>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(T* tween) : _ref(tween) {}
    template <typename U>
        requires std::derived_from<U, T>
    TweenHandle(const TweenHandle<U>& other) : _ref(other.Ref()) {}

    // True while the tween runs (not completed, not killed, not freed).
    bool IsAlive() const {
        const T* tween = _ref.Get();
        return tween && tween->IsActive();
    }
    explicit operator bool() const { return IsAlive(); }
    // The tween while the runner still holds it (a finished one too, until the next update), else null.
    T* Get() const { return _ref.Get(); }
    // Throws std::logic_error once the tween has been freed.
    T* operator->() const { return _ref.operator->(); }
    const Engine::Ref<T>& Ref() const { return _ref; }

    TweenHandle& SetEase(Ease ease) { return Apply([&](T& t) { t.SetEase(ease); }); }
    TweenHandle& SetDelay(float seconds) { return Apply([&](T& t) { t.SetDelay(seconds); }); }
    TweenHandle& SetUnscaled(bool unscaled = true) { return Apply([&](T& t) { t.SetUnscaled(unscaled); }); }
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([&](T& t) { t.SetLoops(loops, type); });
    }
    TweenHandle& SetTarget(const Object* target) { return Apply([&](T& t) { t.SetTarget(target); }); }
    TweenHandle& OnComplete(std::function<void()> callback) {
        return Apply([&](T& t) { t.OnComplete(std::move(callback)); });
    }
    void Kill(bool complete = false) {
        Apply([&](T& t) { t.Kill(complete); });
    }

    // --- sequences
    TweenHandle& Append(const TweenHandle<Tween>& tween)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.Append(tween); });
    }
    TweenHandle& Join(const TweenHandle<Tween>& tween)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.Join(tween); });
    }
    TweenHandle& Insert(float time, const TweenHandle<Tween>& tween)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.Insert(time, tween); });
    }
    TweenHandle& AppendInterval(float seconds)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.AppendInterval(seconds); });
    }
    TweenHandle& AppendCallback(std::function<void()> callback)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.AppendCallback(std::move(callback)); });
    }
    TweenHandle& InsertCallback(float time, std::function<void()> callback)
        requires std::derived_from<T, Sequence>
    {
        return Apply([&](T& s) { s.InsertCallback(time, std::move(callback)); });
    }

private:
    template <typename F>
    TweenHandle& Apply(F&& change) {
        if (IsAlive()) change(*_ref.Get());
        return *this;
    }

    Engine::Ref<T> _ref;
};

}  // namespace Engine
