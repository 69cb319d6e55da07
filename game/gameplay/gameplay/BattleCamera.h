#pragma once
// BattleCamera: the battle's orthographic camera on its scene object (a child of the hero, so it follows
// it), shaped like the game area. The hero's controller sets its size from the hero's Range; the battle
// view draws through it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/OrthographicCamera.h"

namespace Vantor::GamePlay {

class BattleCamera : public Engine::Behaviour {
public:
    Engine::OrthographicCamera Camera;  // Position follows the object

    // The world point of a viewport point ((0, 0) lower left, (1, 1) upper right) at `depth` in front.
    glm::vec3 ViewportToWorldPoint(glm::vec2 viewport, float depth) const;

    // The battle's main camera: the one made last, while it lives.
    static Engine::Ref<BattleCamera> Main() { return _main; }

protected:
    void Awake() override { _main = this; }
    void LateUpdate() override;

private:
    static inline Engine::Ref<BattleCamera> _main;
};

}  // namespace Vantor::GamePlay
