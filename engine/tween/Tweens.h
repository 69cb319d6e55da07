#pragma once
// The tween runner and the ways to make tweens. Tweens are stepped once per frame after LateUpdate
// (Install adds that hook to an app, and the tweens still running when that app closes are stopped with
// it, their callbacks unrun; without an app call Update yourself). Values are set through setter
// functions; the node and widget helpers bind the tween to their object, so it dies with it. The helpers
// hand back a TweenHandle, which stays safe to use after the tween has ended. A tween that throws is
// killed and logged; the others go on.
//
//   Tweens::Scale(node, {1.2f, 1.2f, 1}, 0.2f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//   auto seq = Tweens::CreateSequence();
//   seq.Append(Tweens::Move(node, {0, 100, 0}, 0.5f)).AppendInterval(0.2f).AppendCallback([] { ... });
//   Tweens::DelayedCall(1.0f, [] { ... }, /*unscaled*/ true);
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class App;
class CanvasGroup;
class Graphic;
class Image;
class Node;
class RectTransform;

class Tweens {
public:
    static void Install(App& app);
    // Steps every running tween: scaled ones by `dt`, unscaled ones by `unscaledDt`.
    static void Update(float dt, float unscaledDt);
    static void KillAll();
    // Stops every tween bound to `target` (with `complete`, each jumps to its end first).
    static int Kill(const Object& target, bool complete = false);
    static size_t Count();

    // --- values
    static TweenHandle<> FromTo(float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle<> FromTo(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
    static TweenHandle<> FromTo(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    static TweenHandle<> FromTo(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);
    // From the getter's value when the tween starts (after its delay) to `to`.
    static TweenHandle<> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration);
    static TweenHandle<> To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                     float duration);

    // --- shapes
    // Through every point, a Catmull-Rom curve, equal time per segment.
    static TweenHandle<> Path(std::vector<glm::vec3> points, float duration, std::function<void(glm::vec3)> setter);
    // From `from` to `to` in `jumps` hops of `power` height (y up).
    static TweenHandle<> Jump(glm::vec3 from, glm::vec3 to, float power, int jumps, float duration,
                       std::function<void(glm::vec3)> setter);
    // Random offsets around `origin` shrinking from `strength` to nothing, `vibrato` changes per second.
    static TweenHandle<> Shake(glm::vec3 origin, glm::vec3 strength, float duration,
                        std::function<void(glm::vec3)> setter, float vibrato = 20.0f);
    static TweenHandle<> DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    static TweenHandle<Sequence> CreateSequence();

    // --- objects (bound to them)
    static TweenHandle<> Move(Node& node, glm::vec3 to, float duration);  // local position
    static TweenHandle<> Scale(Node& node, glm::vec3 to, float duration);
    static TweenHandle<> ShakePosition(Node& node, glm::vec3 strength, float duration, int vibrato = 10);
    // The same with one strength on x and y (UI widgets).
    static TweenHandle<> ShakePosition(Node& node, float strength, float duration, int vibrato = 10);
    static TweenHandle<> JumpTo(Node& node, glm::vec3 to, float power, int jumps, float duration);
    static TweenHandle<> PathTo(Node& node, std::vector<glm::vec3> points, float duration);  // from where it is
    static TweenHandle<> AnchorMove(RectTransform& rect, glm::vec2 to, float duration);
    // Shake and jump on a widget's anchored position; the shake changes
    // direction `vibrato` times over its whole duration.
    static TweenHandle<> AnchorShake(RectTransform& rect, float strength, float duration, int vibrato = 10);
    static TweenHandle<> AnchorJump(RectTransform& rect, glm::vec2 to, float power, int jumps, float duration);
    static TweenHandle<> Fade(CanvasGroup& group, float to, float duration);
    static TweenHandle<> ColorTo(Graphic& graphic, glm::vec4 to, float duration);
    static TweenHandle<> FadeGraphic(Graphic& graphic, float to, float duration);
    static TweenHandle<> FillTo(Image& image, float to, float duration);

    // Takes a tween out of the runner (sequences own their parts). Null when it is not there.
    static std::unique_ptr<Tween> Detach(Tween& tween);

private:
    static Tween& Add(std::unique_ptr<Tween> tween);
    static TweenHandle<> Hand(std::unique_ptr<Tween> tween);
};

}  // namespace Engine
