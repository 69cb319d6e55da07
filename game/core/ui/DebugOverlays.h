#pragma once
// The frame-rate and memory read-outs over the game: a canvas on top that survives scene loads, with a
// UIFPS and a UIRam label in its top-left corner. The toggle key shows and hides them.
#include <SDL2/SDL_keycode.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace Core::UI {

class DebugOverlays : public Engine::Behaviour {
public:
    static constexpr int TOGGLE_KEY = SDLK_F3;
    static constexpr int SORT_ORDER = 1000;

    // Makes the overlay root ("DebugOverlays"), its labels shown or hidden at first.
    static Engine::Node* Create(Engine::Runtime& runtime, bool shown);

    bool IsShown() const;
    void SetShown(bool shown);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Node> _panel;
};

}  // namespace Core::UI
