#pragma once
// RendererComponent: carried by every drawn battle entity: whether it is inside the camera view, and whether
// that changed since it was last looked at.
namespace Vantor::GamePlay {

struct RendererComponent {
    bool InCamera = false;
    bool HasInCameraChanged = true;

    static constexpr RendererComponent Default() { return {false, true}; }
};

}  // namespace Vantor::GamePlay
