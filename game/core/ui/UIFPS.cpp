/*
 * Smooths the unscaled frame time on each Update and, from a repeating timer, writes its rounded
 * reciprocal to the label.
 */
#include "game/core/ui/UIFPS.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Core::UI {

std::string UIFPS::FpsText(float deltaTime) {
    // No frame measured yet: nothing sensible to divide by.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return "FPS:0";
    return fmt::format("FPS:{}", std::lround(1.0 / double(deltaTime)));
}

void UIFPS::Awake() {
    _txtFPS = Engine::Ref<Engine::Text>(GetNode().GetBehaviour<Engine::Text>());
}

void UIFPS::OnEnable() {
    InvokeRepeating([this] { ShowFPS(); }, 1.0f, 1.0f);
}

void UIFPS::Update() {
    // Moves a tenth of the way to the newest frame time: from 0.020, a 0.030 frame gives 0.021, so
    // one slow frame barely shows.
    _deltaTime += (Engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
}

void UIFPS::ShowFPS() {
    if (Engine::Text* label = _txtFPS.Get()) label->Content = FpsText(_deltaTime);
}

}  // namespace Core::UI
