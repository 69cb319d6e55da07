/*
 * Maps progress to eased progress with one formula per curve, each running from 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

float Evaluate(Ease ease, float t) {
    // Progress outside the range holds the curve's end value.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is about 1.09, already past the end value.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InQuad:
            return t * t;
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) * 0.5f;
    }
    return t;
}

}  // namespace Engine
