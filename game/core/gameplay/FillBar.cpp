#include "game/core/gameplay/FillBar.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace Core::GamePlay {

void FillBar::SetImage(Engine::Image* image) {
    _imgFill = Engine::Ref<Engine::Image>(image);
}

void FillBar::SetFill(float fraction) {
    // A maximum of 0 gives no fraction to show: an empty bar rather than a broken one.
    if (!std::isfinite(fraction)) fraction = 0.0f;
    if (Engine::Image* image = _imgFill.Get()) image->FillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

float FillBar::Fill() const {
    Engine::Image* image = _imgFill.Get();
    return image ? image->FillAmount : 0.0f;
}

void FillBar::LateUpdate() {
    // The world camera looks along +z without turning: facing it is no world rotation at all, whatever the
    // actor underneath does.
    Engine::Node& node = GetNode();
    glm::quat parentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (Engine::Node* parent = node.Parent()) parentRotation = glm::quat_cast(glm::mat3(parent->WorldMatrix()));
    node.LocalRotation = glm::inverse(glm::normalize(parentRotation));
}

}  // namespace Core::GamePlay
