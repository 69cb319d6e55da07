/*
 * Runs tweens from one shared runner and builds the ready-made ones. The helpers wrap a setter in
 * an apply function and pass a new Tween through Hand to Add; the runner then owns it and the
 * caller keeps a handle. Install hooks Update into the app's frame, where it advances active
 * tweens, sweeps out ended ones and takes in those made meanwhile. The shared state has no lock,
 * so calls belong on the thread that runs Update.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/App.h"
#include "engine/core/Guard.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// While Stepping is true Active must keep its size, because Update walks it by index: additions go
// to Added, and removals only mark a tween or empty its slot.
struct Runner {
    std::vector<std::unique_ptr<Tween>> Active;
    std::vector<std::unique_ptr<Tween>> Added;  // made while stepping; join after
    bool Stepping = false;
    Ref<Node> InstallMarker;  // dies with the app installed on (see UiSystem::Install)
    App* InstalledOn = nullptr;
    // Moved on for each new shake, so two shakes with equal arguments jitter differently.
    uint32_t ShakeSeed = 0x9E3779B9u;
};

Runner& R() {
    static Runner runner;
    return runner;
}

template <typename T>
Tween::Apply Lerp(T from, T to, std::function<void(T)> setter) {
    return [from, to, setter = std::move(setter)](float e, bool) { setter(from + (to - from) * e); };
}

template <typename T>
Tween::Apply LerpFrom(std::function<T()> getter, T to, std::function<void(T)> setter) {
    return [from = T{}, to, getter = std::move(getter), setter = std::move(setter)](float e,
                                                                                    bool starting) mutable {
        // Read on the first step after the delay, not at creation, so a delayed or sequenced tween
        // leaves from the value of that moment.
        if (starting) from = getter();
        setter(from + (to - from) * e);
    };
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Gives each segment an equal share of e, whatever its length. With 4 points and e = 0.5, x is
// 1.5, so i is 1 and t is 0.5: the middle of the curve from points[1] to points[2].
glm::vec3 PathPoint(const std::vector<glm::vec3>& points, float e) {
    if (points.empty()) return glm::vec3(0.0f);
    if (points.size() == 1) return points[0];
    int segments = static_cast<int>(points.size()) - 1;
    float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
    // At e = 1 the floor is one past the last segment; the min keeps the last one, with t = 1.
    int i = std::min(segments - 1, static_cast<int>(std::floor(x)));
    float t = x - static_cast<float>(i);
    auto at = [&](int k) { return points[static_cast<size_t>(std::clamp(k, 0, segments))]; };
    return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
}

// Scrambles the bits and turns the low 24 into a value from 0 to 1 inclusive. Equal inputs give
// equal results, which lets Shake hold a direction over several frames.
float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void Tweens::Install(App& app) {
    Runner& r = R();
    // The address alone is not proof of the same app, since a new one can be built at an old
    // address; the marker must be alive too.
    if (r.InstalledOn == &app && r.InstallMarker.IsAlive()) return;
    KillAll();
    Node* marker = app.GetRuntime().CreateNode("Tweens");
    // Without a live marker the early return above fails, and a repeated Install would kill the
    // running tweens and add the hooks again.
    marker->DontDestroyOnLoad();
    r.InstalledOn = &app;
    r.InstallMarker = Ref<Node>(marker);
    app.AddFrameHook(FramePhase::PostLateUpdate,
                     [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    // What still runs when the app closes ends with it, callbacks unrun: they may hold its objects.
    App* installed = &app;
    app.AddFrameHook(FramePhase::Shutdown, [installed] {
        Runner& runner = R();
        if (runner.InstalledOn != installed) return;  // a later app's tweens are its own
        KillAll();
        runner.InstalledOn = nullptr;
        runner.InstallMarker = {};
    });
}

Tween& Tweens::Add(std::unique_ptr<Tween> tween) {
    Runner& r = R();
    // Taken before the move empties `tween`. It stays valid when the list grows, because only the
    // owning pointer is moved.
    Tween& ref = *tween;
    (r.Stepping ? r.Added : r.Active).push_back(std::move(tween));
    return ref;
}

TweenHandle<> Tweens::Hand(std::unique_ptr<Tween> tween) { return TweenHandle<>(&Add(std::move(tween))); }

std::unique_ptr<Tween> Tweens::Detach(Tween& tween) {
    for (auto* list : {&R().Added, &R().Active})
        for (auto& t : *list)
            if (t.get() == &tween) {
                // Emptying the slot rather than erasing it keeps Update's index right when a
                // callback detaches a tween mid-step.
                std::unique_ptr<Tween> owned = std::move(t);
                return owned;  // the empty slot is swept on the next update
            }
    return nullptr;
}

void Tweens::Update(float dt, float unscaledDt) {
    Runner& r = R();
    r.Stepping = true;
    for (size_t i = 0; i < r.Active.size(); ++i) {
        Tween* t = r.Active[i].get();
        if (!t || !t->IsActive()) continue;
        // A tween whose setter or callback throws is stopped; the rest go on.
        if (!Guard("Tween", [&] { t->Advance(t->IsUnscaled() ? unscaledDt : dt); })) t->Kill();
    }
    // From here Active may change size again. Tweens from Added get their first step in the next
    // update.
    r.Stepping = false;
    std::erase_if(r.Active, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
    for (auto& t : r.Added)
        if (t) r.Active.push_back(std::move(t));
    r.Added.clear();
}

// Stops everything without completion callbacks. During an update tweens are only marked, because
// clearing the lists would destroy the one whose callback is running.
void Tweens::KillAll() {
    Runner& r = R();
    for (auto* list : {&r.Active, &r.Added})
        for (auto& t : *list)
            if (t) t->Kill();
    if (!r.Stepping) {
        r.Active.clear();
        r.Added.clear();
    }
}

// Searches only the runner's lists, so a tween placed in a sequence is not found by its target.
int Tweens::Kill(const Object& target, bool complete) {
    int killed = 0;
    for (auto* list : {&R().Active, &R().Added})
        for (auto& t : *list)
            if (t && t->IsActive() && t->HasTarget(target)) {
                t->Kill(complete);
                ++killed;
            }
    return killed;
}

size_t Tweens::Count() {
    size_t n = 0;
    for (auto* list : {&R().Active, &R().Added})
        for (auto& t : *list)
            if (t && t->IsActive()) ++n;
    return n;
}

TweenHandle<> Tweens::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
    return Hand(std::make_unique<Tween>(duration, Lerp(from, to, std::move(setter))));
}
TweenHandle<> Tweens::FromTo(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter) {
    return Hand(std::make_unique<Tween>(duration, Lerp(from, to, std::move(setter))));
}
TweenHandle<> Tweens::FromTo(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter) {
    return Hand(std::make_unique<Tween>(duration, Lerp(from, to, std::move(setter))));
}
TweenHandle<> Tweens::FromTo(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter) {
    return Hand(std::make_unique<Tween>(duration, Lerp(from, to, std::move(setter))));
}

TweenHandle<> Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    return Hand(std::make_unique<Tween>(duration, LerpFrom(std::move(getter), to, std::move(setter))));
}
TweenHandle<> Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                  float duration) {
    return Hand(std::make_unique<Tween>(duration, LerpFrom(std::move(getter), to, std::move(setter))));
}

TweenHandle<> Tweens::Path(std::vector<glm::vec3> points, float duration, std::function<void(glm::vec3)> setter) {
    return Hand(std::make_unique<Tween>(
        duration, [points = std::move(points), setter = std::move(setter)](float e, bool) {
            if (!points.empty()) setter(PathPoint(points, e));
        }));
}

TweenHandle<> Tweens::Jump(glm::vec3 from, glm::vec3 to, float power, int jumps, float duration,
                    std::function<void(glm::vec3)> setter) {
    jumps = std::max(1, jumps);
    return Hand(std::make_unique<Tween>(duration, [=, setter = std::move(setter)](float e, bool) {
        glm::vec3 p = from + (to - from) * e;
        // Each whole number is a landing. With 2 jumps, e = 0.25 gives hop 0.5 and the full
        // `power`; e = 0.5 gives hop 1 and no height.
        float hop = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps);
        p.y += power * std::sin(std::numbers::pi_v<float> * (hop - std::floor(hop)));
        setter(p);
    }));
}

TweenHandle<> Tweens::Shake(glm::vec3 origin, glm::vec3 strength, float duration,
                     std::function<void(glm::vec3)> setter, float vibrato) {
    uint32_t seed = (R().ShakeSeed += 0x6D2B79F5u);
    // Here vibrato means changes per second: 10 over 0.5 seconds gives 5 directions.
    float changes = std::max(1.0f, vibrato * duration);
    return Hand(std::make_unique<Tween>(duration, [=, setter = std::move(setter)](float e, bool) {
        // Whatever the easing, a shake ends still at its origin.
        float p = std::clamp(e, 0.0f, 1.0f);
        if (p >= 1.0f) {
            setter(origin);
            return;
        }
        // The direction holds for a whole step while the strength keeps falling. With 5 changes, p
        // = 0.5 is step 2 at half strength.
        auto step = static_cast<uint32_t>(p * changes);
        // Three hash inputs per step, one for each axis, stretched from 0..1 to -1..1.
        glm::vec3 dir{Hash01(seed + step * 3) * 2 - 1, Hash01(seed + step * 3 + 1) * 2 - 1,
                      Hash01(seed + step * 3 + 2) * 2 - 1};
        setter(origin + dir * strength * (1.0f - p));
    }));
}

// A tween with no length and nothing to apply. It completes on the first update that reaches the
// delay, so even a delay of 0 does not run the callback at once.
TweenHandle<> Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    return Hand(std::make_unique<Tween>(0.0f, nullptr))
        .SetDelay(delay)
        .SetUnscaled(unscaled)
        .OnComplete(std::move(callback));
}

// Fill the sequence before it is next updated: an empty one has no duration and completes on its
// first step, after which the handle's building calls do nothing.
TweenHandle<Sequence> Tweens::CreateSequence() {
    auto seq = std::make_unique<Sequence>();
    Sequence* raw = seq.get();
    Add(std::move(seq));
    return TweenHandle<Sequence>(raw);
}

TweenHandle<> Tweens::Move(Node& node, glm::vec3 to, float duration) {
    Ref<Node> ref(&node);
    return To([ref] { return ref ? ref->LocalPosition : glm::vec3(0.0f); },
              [ref](glm::vec3 v) {
                  // Needed besides SetTarget, because Kill with completion jumps to the end
                  // without asking whether the target is gone.
                  if (ref) ref->LocalPosition = v;
              },
              to, duration)
        .SetTarget(&node);
}

TweenHandle<> Tweens::Scale(Node& node, glm::vec3 to, float duration) {
    Ref<Node> ref(&node);
    return To([ref] { return ref ? ref->LocalScale : glm::vec3(1.0f); },
              [ref](glm::vec3 v) {
                  if (ref) ref->LocalScale = v;
              },
              to, duration)
        .SetTarget(&node);
}

TweenHandle<> Tweens::ShakePosition(Node& node, float strength, float duration, int vibrato) {
    return ShakePosition(node, glm::vec3(strength, strength, 0.0f), duration, vibrato);
}

TweenHandle<> Tweens::ShakePosition(Node& node, glm::vec3 strength, float duration, int vibrato) {
    Ref<Node> ref(&node);
    // The resting place is read now, not on the first step, so call this while the node is where
    // it should end up.
    return Shake(
               node.LocalPosition, strength, duration,
               [ref](glm::vec3 v) {
                   if (ref) ref->LocalPosition = v;
               },
               vibrato)
        .SetTarget(&node);
}

TweenHandle<> Tweens::JumpTo(Node& node, glm::vec3 to, float power, int jumps, float duration) {
    Ref<Node> ref(&node);
    // Unlike Move, the start is fixed at the call, even if a delay follows.
    return Jump(node.LocalPosition, to, power, jumps, duration,
                [ref](glm::vec3 v) {
                    if (ref) ref->LocalPosition = v;
                })
        .SetTarget(&node);
}

TweenHandle<> Tweens::PathTo(Node& node, std::vector<glm::vec3> points, float duration) {
    Ref<Node> ref(&node);
    // The current position becomes the first point, so an empty list just holds the node where it
    // is.
    points.insert(points.begin(), node.LocalPosition);
    return Path(std::move(points), duration,
                [ref](glm::vec3 v) {
                    if (ref) ref->LocalPosition = v;
                })
        .SetTarget(&node);
}

TweenHandle<> Tweens::AnchorMove(RectTransform& rect, glm::vec2 to, float duration) {
    Ref<RectTransform> ref(&rect);
    // To takes float or vec3, so the anchor travels as a vec3 with an unused z.
    return To([ref] { return ref ? glm::vec3(ref->AnchoredPosition, 0.0f) : glm::vec3(0.0f); },
              [ref](glm::vec3 v) {
                  if (ref) ref->AnchoredPosition = {v.x, v.y};
              },
              glm::vec3(to, 0.0f), duration)
        .SetTarget(&rect);
}

namespace {

std::function<void(glm::vec3)> AnchorSetter(RectTransform& rect) {
    return [ref = Ref<RectTransform>(&rect)](glm::vec3 v) {
        if (ref) ref->AnchoredPosition = {v.x, v.y};
    };
}

}  // namespace

TweenHandle<> Tweens::AnchorShake(RectTransform& rect, float strength, float duration, int vibrato) {
    // Shake multiplies by the duration and this division cancels it, so vibrato here counts
    // changes over the whole shake: 10 over 2 seconds is passed as 5 per second. The lower bound
    // avoids dividing by zero.
    return Shake(glm::vec3(rect.AnchoredPosition, 0.0f), glm::vec3(strength, strength, 0.0f), duration,
                 AnchorSetter(rect), static_cast<float>(vibrato) / std::max(duration, 1e-3f))
        .SetTarget(&rect);
}

TweenHandle<> Tweens::AnchorJump(RectTransform& rect, glm::vec2 to, float power, int jumps, float duration) {
    return Jump(glm::vec3(rect.AnchoredPosition, 0.0f), glm::vec3(to, 0.0f), power, jumps, duration,
                AnchorSetter(rect))
        .SetTarget(&rect);
}

TweenHandle<> Tweens::Fade(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(&group);
    return To([ref] { return ref ? ref->Alpha : 0.0f; },
              [ref](float v) {
                  if (ref) ref->Alpha = v;
              },
              to, duration)
        .SetTarget(&group);
}

TweenHandle<> Tweens::ColorTo(Graphic& graphic, glm::vec4 to, float duration) {
    Ref<Graphic> ref(&graphic);
    // To has no vec4 form, so this closure reads the start colour on the first step itself, as
    // LerpFrom does.
    auto apply = [ref, from = glm::vec4(1.0f), to](float e, bool starting) mutable {
        if (!ref) return;
        if (starting) from = ref->Color;
        ref->Color = from + (to - from) * e;
    };
    return Hand(std::make_unique<Tween>(duration, std::move(apply))).SetTarget(&graphic);
}

TweenHandle<> Tweens::FadeGraphic(Graphic& graphic, float to, float duration) {
    Ref<Graphic> ref(&graphic);
    return To([ref] { return ref ? ref->Color.a : 0.0f; },
              [ref](float v) {
                  // Writes alpha alone, so changes made to the other channels meanwhile are kept;
                  // ColorTo writes all four.
                  if (ref) ref->Color.a = v;
              },
              to, duration)
        .SetTarget(&graphic);
}

TweenHandle<> Tweens::FillTo(Image& image, float to, float duration) {
    Ref<Image> ref(&image);
    return To([ref] { return ref ? ref->FillAmount : 0.0f; },
              [ref](float v) {
                  // The value is passed on as eased, so an overshooting curve briefly sets it
                  // beyond `to`.
                  if (ref) ref->FillAmount = v;
              },
              to, duration)
        .SetTarget(&image);
}

}  // namespace Engine
