/*
 * Frames one widget with four rectangles that, together with the hole, tile the root canvas. SetUp
 * supplies the blockers and the canvas, Highlight turns the target's corners into centre-based
 * canvas coordinates and places the blockers, and LateUpdate calls Highlight again with the
 * remembered target. Once that target is gone, the blockers keep their last layout.
 */
#include "game/main/tutorial/HighlightOverlay4Rects.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/UiFactory.h"

namespace Vantor::Tutorial {

void HighlightOverlay4Rects::SetUp(const std::array<Engine::RectTransform*, 4>& blurs, Engine::Node* rootCanvas) {
    for (size_t i = 0; i < blurs.size(); ++i) _blurs[i] = Engine::Ref<Engine::RectTransform>(blurs[i]);
    _rootCanvas = Engine::Ref<Engine::Node>(rootCanvas);
}

void HighlightOverlay4Rects::Highlight(Engine::RectTransform* target) {
    if (!target) return;
    _target = Engine::Ref<Engine::RectTransform>(target);
    const Engine::UiRect root = _rootCanvas ? Engine::NodeRect(*_rootCanvas) : Engine::NodeRect(GetNode());
    // The target's corners as points of the root canvas, whose origin is its centre.
    const auto corners = target->WorldCorners();
    const glm::vec2 min = corners[0] - root.Center();
    const glm::vec2 max = corners[2] - root.Center();
    const float w = root.Size().x, h = root.Size().y;
    struct Layout {
        glm::vec2 Position;
        glm::vec2 Size;
    };
    // Above and below span the full width; left and right are only as tall as the target, so none
    // overlap. On a 1000 by 600 canvas with a target from (-100, -50) to (200, 50), the left
    // blocker is 400 wide at x -300, covering -500 to -100.
    const std::array<Layout, 4> layouts{{
        {{0.0f, (h / 2 + max.y) / 2}, {w, h / 2 - max.y}},
        {{0.0f, (min.y - h / 2) / 2}, {w, h / 2 + min.y}},
        {{(min.x - w / 2) / 2, (max.y + min.y) / 2}, {w / 2 + min.x, max.y - min.y}},
        {{(w / 2 + max.x) / 2, (max.y + min.y) / 2}, {w / 2 - max.x, max.y - min.y}},
    }};
    for (size_t i = 0; i < layouts.size(); ++i) {
        Engine::RectTransform* blur = _blurs[i].Get();
        if (!blur) continue;
        // A target reaching past the canvas edge leaves that side's blocker empty, not inside out.
        blur->Place(Engine::Ui::CENTER, glm::max(layouts[i].Size, glm::vec2(0.0f)), layouts[i].Position);
    }
}

void HighlightOverlay4Rects::LateUpdate() {
    if (Engine::RectTransform* target = _target.Get()) Highlight(target);
}

}  // namespace Vantor::Tutorial
