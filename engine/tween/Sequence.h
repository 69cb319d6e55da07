#pragma once
// A tween made of others placed on one timeline: tweens appended one after another or joined to the last
// one, intervals, and callbacks at points in time. Tweens put in a sequence are run by it (they leave the
// Tweens list). Loops restart the timeline (callbacks fire again each loop).
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(const TweenHandle<Tween>& tween);
    // Starts at the same time as the last appended or joined tween.
    Sequence& Join(const TweenHandle<Tween>& tween);
    Sequence& Insert(float time, const TweenHandle<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

protected:
    void Evaluate(float local, bool starting) override;
    void OnLoop() override;

private:
    struct Entry {
        float Start;
        std::unique_ptr<Tween> Child;
        std::function<void()> Callback;
    };
    void Place(float time, const TweenHandle<Tween>& tween);
    void Extend(float end);

    std::vector<Entry> _entries;
    float _end = 0.0f;
    float _lastStart = 0.0f;
    float _previous = -1.0f;
};

}  // namespace Engine
