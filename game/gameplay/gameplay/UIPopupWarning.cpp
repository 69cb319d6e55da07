/*
 * Plays the banner as one tween sequence: pairs of fade-out and fade-in callbacks, each followed
 * by a wait, and last the fade of the whole group. Show first stops what an earlier run left
 * behind and resets the alphas, then builds the new sequence.
 */
#include "game/gameplay/gameplay/UIPopupWarning.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/base/Rounding.h"

namespace Vantor::GamePlay {

int UIPopupWarning::FlashCount() const {
    // The negated test also turns away NaN. With the defaults, 1.5 / 0.4 = 3.75 rounds to 4
    // blinks.
    if (!(_flashSpeed > 0)) return 0;
    return std::max(0, RoundHalfToEven(_flashDuration / (_flashSpeed * 2.0f)));
}

void UIPopupWarning::FadeFlash(float alpha) {
    for (auto& graphic : _graphicsFlash)
        if (auto* g = graphic.Get()) Engine::Tweens::FadeGraphic(*g, alpha, _flashSpeed);
}

void UIPopupWarning::Show() {
    GetNode().SetActive(true);
    if (_sequence.IsAlive()) _sequence.Kill();
    if (auto* group = _canvasGroup.Get()) {
        Engine::Tweens::Kill(*group);
        group->Alpha = 1.0f;
    }
    for (auto& graphic : _graphicsFlash)
        if (auto* g = graphic.Get()) {
            // A blink of the run just stopped must not pull the fresh banner down.
            Engine::Tweens::Kill(*g);
            g->Color.a = 1.0f;
        }
    _sequence = Engine::Tweens::CreateSequence();
    _sequence.SetTarget(this);
    // The callbacks run later, so they hold a Ref and test it before use.
    Engine::Ref<UIPopupWarning> self(this);
    for (int i = 0, n = FlashCount(); i < n; ++i) {
        _sequence.AppendCallback([self] {
            if (self) self->FadeFlash(0.0f);
        });
        // The wait equals the fade's length, so one half blink ends as the next starts.
        _sequence.AppendInterval(_flashSpeed);
        _sequence.AppendCallback([self] {
            if (self) self->FadeFlash(1.0f);
        });
        _sequence.AppendInterval(_flashSpeed);
    }
    if (auto* group = _canvasGroup.Get()) _sequence.Append(Engine::Tweens::Fade(*group, 0.0f, _fadeDuration));
}

}  // namespace Vantor::GamePlay
