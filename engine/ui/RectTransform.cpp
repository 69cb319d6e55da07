/*
 * Turns anchors, pivot, anchored position and size delta into rectangles in canvas units. NodeRect
 * climbs from a node to the nearest canvas, or past the root to the screen canvas rect, and on the
 * way back down each RectTransform applies ComputeRect to its parent's result. Nothing is cached
 * here, so a changed field shows in the next query and each query pays for the whole climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Stretch(glm::vec2 inset) {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {0.0f, 0.0f};
    SizeDelta = -2.0f * inset;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    AnchorMin = AnchorMax = Pivot = anchor;
    SizeDelta = size;
    AnchoredPosition = position;
}

void RectTransform::SetSize(glm::vec2 size) {
    UiRect parent = GetNode().Parent() ? NodeRect(*GetNode().Parent()) : UiRect{};
    glm::vec2 stretch = (AnchorMax - AnchorMin) * parent.Size();
    // Inverts the size step of ComputeRect, before local scale: with anchors 0 to 1 in a parent
    // 300 wide, a size of 200 gives a delta of -100.
    SizeDelta = size - stretch;
}

UiRect RectTransform::ComputeRect(const UiRect& parentRect) const {
    glm::vec2 parentSize = parentRect.Size();
    glm::vec2 aMin = parentRect.Min + AnchorMin * parentSize;
    glm::vec2 aMax = parentRect.Min + AnchorMax * parentSize;
    glm::vec2 size = (aMax - aMin) + SizeDelta;
    glm::vec2 pivotPoint = aMin + (aMax - aMin) * Pivot + AnchoredPosition;
    glm::vec2 scale{GetNode().LocalScale.x, GetNode().LocalScale.y};
    size *= scale;
    UiRect r;
    // With anchors and pivot at 0.5, delta 100 and scale 2 in a parent spanning 0 to 400, the
    // pivot is at 200, the size 200 and the rect 100 to 300.
    r.Min = pivotPoint - size * Pivot;
    r.Max = r.Min + size;
    return r;
}

glm::vec2 RectTransform::PivotPosition() const {
    UiRect parent = GetNode().Parent() ? NodeRect(*GetNode().Parent()) : Canvas::ScreenCanvasRect();
    glm::vec2 aMin = parent.Min + AnchorMin * parent.Size();
    glm::vec2 aMax = parent.Min + AnchorMax * parent.Size();
    return aMin + (aMax - aMin) * Pivot + AnchoredPosition;
}

void RectTransform::SetPivotPosition(glm::vec2 position) {
    AnchoredPosition += position - PivotPosition();
}

UiRect RectTransform::WorldRect() const {
    return NodeRect(GetNode());
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    UiRect r = WorldRect();
    return {glm::vec2{r.Min.x, r.Min.y}, glm::vec2{r.Min.x, r.Max.y}, glm::vec2{r.Max.x, r.Max.y},
            glm::vec2{r.Max.x, r.Min.y}};
}

UiRect NodeRect(const Node& node) {
    if (auto* canvas = node.GetBehaviour<Canvas>()) return canvas->CanvasRect();
    UiRect parent = node.Parent() ? NodeRect(*node.Parent()) : Canvas::ScreenCanvasRect();
    if (auto* rt = node.GetBehaviour<RectTransform>()) return rt->ComputeRect(parent);
    return parent;
}

}  // namespace Engine
