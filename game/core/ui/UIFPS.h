#pragma once
// A frame-rate read-out on the text label of its own node: "FPS:60", from a smoothed frame time, shown
// once a second of game time.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Text;
}

namespace Core::UI {

class UIFPS : public Engine::Behaviour {
public:
    // The label text for a smoothed frame time in seconds.
    static std::string FpsText(float deltaTime);

    float SmoothedDeltaTime() const { return _deltaTime; }

protected:
    void Awake() override;
    // Each activation: the engine drops the timers of a deactivated behaviour, so shown again it schedules anew.
    void OnEnable() override;
    void Update() override;

private:
    void ShowFPS();

    Engine::Ref<Engine::Text> _txtFPS;
    float _deltaTime = 0.0f;
};

}  // namespace Core::UI
