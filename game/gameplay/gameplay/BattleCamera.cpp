/*
 * Keeps the camera's position and aspect in step with its node and the window, and converts
 * viewport points to world points.
 */
#include "game/gameplay/gameplay/BattleCamera.h"

#include "engine/app/App.h"
#include "engine/core/Node.h"

namespace Vantor::GamePlay {

glm::vec3 BattleCamera::ViewportToWorldPoint(glm::vec2 viewport, float depth) const {
    const glm::vec3 centre = GetNode().WorldPosition();
    const float halfWidth = Camera.HalfWidth(), halfHeight = Camera.Size;
    // Maps 0..1 to -1..1 around the node: x 0.5 gives the centre, and x 1 with a half width of 5
    // gives centre.x + 5.
    return {centre.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            centre.y + (viewport.y * 2.0f - 1.0f) * halfHeight, Camera.Position.z + depth};
}

void BattleCamera::LateUpdate() {
    const glm::vec3 p = GetNode().WorldPosition();
    Camera.Position = glm::vec3(p.x, p.y, Camera.Position.z);
    // The view's shape is the game area's (the portrait window, headless too).
    if (auto* app = Engine::App::Current(); app && app->Width() > 0 && app->Height() > 0)
        Camera.Aspect = static_cast<float>(app->Width()) / static_cast<float>(app->Height());
}

}  // namespace Vantor::GamePlay
