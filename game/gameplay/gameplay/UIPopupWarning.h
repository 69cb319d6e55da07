#pragma once
// UIPopupWarning: the warning banner of the battle (a big wave, a boss): Show brings it up at full alpha,
// blinks its flash graphics round(_flashDuration / (2 x _flashSpeed)) times (halves to even), then fades
// the whole banner out; it stays active at alpha 0. Showing it again restarts it from full alpha. Runs on
// scaled time, so it freezes with the battle.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Vantor::GamePlay {

class UIPopupWarning : public Engine::Behaviour {
public:
    // Scene settings.
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    std::vector<Engine::Ref<Engine::Graphic>> _graphicsFlash;
    float _flashDuration = 1.5f;  // seconds of blinking
    float _fadeDuration = 0.5f;   // seconds of the final fade
    float _flashSpeed = 0.2f;     // seconds of each half blink

    void Show();
    // Blinks one Show makes.
    int FlashCount() const;
    bool IsRunning() const { return _sequence.IsAlive(); }

private:
    void FadeFlash(float alpha);

    Engine::TweenHandle<Engine::Sequence> _sequence;
};

}  // namespace Vantor::GamePlay
