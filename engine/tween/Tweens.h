#pragma once
// The tween runner and the ways to make tweens. Tweens are stepped once per frame after LateUpdate
// (Install adds that hook to an app; without an app call Update yourself). Values are set through setter
// functions; the node and widget helpers bind the tween to their object, so it dies with it.
//
//   Tweens::Scale(node, {1.2f, 1.2f, 1}, 0.2f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//   auto& seq = Tweens::CreateSequence();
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
    static Tween& FromTo(float from, float to, float duration, std::function<void(float)> setter);
    static Tween& FromTo(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
    static Tween& FromTo(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    static Tween& FromTo(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);
    // From the getter's value when the tween starts (after its delay) to `to`.
    static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration);
    static Tween& To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                     float duration);

    // --- shapes
    // Through every point, a Catmull-Rom curve, equal time per segment.
    static Tween& Path(std::vector<glm::vec3> points, float duration, std::function<void(glm::vec3)> setter);
    // From `from` to `to` in `jumps` hops of `power` height (y up).
    static Tween& Jump(glm::vec3 from, glm::vec3 to, float power, int jumps, float duration,
                       std::function<void(glm::vec3)> setter);
    // Random offsets around `origin` shrinking from `strength` to nothing, `vibrato` changes per second.
    static Tween& Shake(glm::vec3 origin, glm::vec3 strength, float duration,
                        std::function<void(glm::vec3)> setter, float vibrato = 20.0f);
    static Tween& DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    static Sequence& CreateSequence();

    // --- objects (bound to them)
    static Tween& Move(Node& node, glm::vec3 to, float duration);  // local position
    static Tween& Scale(Node& node, glm::vec3 to, float duration);
    static Tween& ShakePosition(Node& node, glm::vec3 strength, float duration, int vibrato = 10);
    // The same with one strength on x and y (UI widgets).
    static Tween& ShakePosition(Node& node, float strength, float duration, int vibrato = 10);
    static Tween& JumpTo(Node& node, glm::vec3 to, float power, int jumps, float duration);
    static Tween& PathTo(Node& node, std::vector<glm::vec3> points, float duration);  // from where it is
    static Tween& AnchorMove(RectTransform& rect, glm::vec2 to, float duration);
    static Tween& Fade(CanvasGroup& group, float to, float duration);
    static Tween& ColorTo(Graphic& graphic, glm::vec4 to, float duration);
    static Tween& FadeGraphic(Graphic& graphic, float to, float duration);
    static Tween& FillTo(Image& image, float to, float duration);

    // Takes a tween out of the runner (sequences own their parts). Null when it is not there.
    static std::unique_ptr<Tween> Detach(Tween& tween);

private:
    static Tween& Add(std::unique_ptr<Tween> tween);
};

}  // namespace Engine
