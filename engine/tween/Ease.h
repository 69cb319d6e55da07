#pragma once
// Easing curves: progress 0..1 in, eased progress out (out-back overshoots above 1 before settling).
namespace Engine {

enum class Ease { Linear, OutBack, OutQuad, OutCubic, InQuad, InOutSine };

float Evaluate(Ease ease, float t);

}  // namespace Engine
