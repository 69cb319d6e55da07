#pragma once
// HighlightOverlay4Rects: darkens the whole root canvas but one widget's rectangle with four blockers
// (above, below, left and right of the hole, each anchored at the canvas centre with a centred pivot). The
// blockers take the pointer, so only the spotlighted widget can be pressed. The hole is laid out again
// every frame, following a target that moves or changes size.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::Tutorial {

class HighlightOverlay4Rects : public Engine::Behaviour {
public:
    static constexpr size_t ABOVE = 0, BELOW = 1, LEFT = 2, RIGHT = 3;

    // Scene settings: the four blockers in the order above, below, left, right, and the root canvas node.
    void SetUp(const std::array<Engine::RectTransform*, 4>& blurs, Engine::Node* rootCanvas);

    // Spotlights `target` from now on; nothing happens for none.
    void Highlight(Engine::RectTransform* target);
    Engine::RectTransform* Target() const { return _target.Get(); }
    Engine::RectTransform* Blur(size_t index) const { return _blurs[index].Get(); }

protected:
    void LateUpdate() override;

private:
    std::array<Engine::Ref<Engine::RectTransform>, 4> _blurs;
    Engine::Ref<Engine::Node> _rootCanvas;
    Engine::Ref<Engine::RectTransform> _target;
};

}  // namespace Vantor::Tutorial
