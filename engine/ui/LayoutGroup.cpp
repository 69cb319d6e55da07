/*
 * Positions children by writing their anchors, sizes and anchored positions, in two passes: one
 * measures the content, the other places it. When FitContent resizes the group, Apply returns true
 * before placing anything, because the given rect is then stale; the caller's next Apply finds the
 * size settled and places the children. Offsets are counted downward from the top-left corner
 * until PlaceTopLeft turns them into y-up positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Puts a child's top-left corner at `topLeft`, an offset from the parent's top-left corner (y down).
void PlaceTopLeft(RectTransform& rt, glm::vec2 topLeft, glm::vec2 size) {
    rt.AnchorMin = rt.AnchorMax = {0.0f, 1.0f};
    rt.SizeDelta = size;
    glm::vec2 scaled = size * glm::vec2(rt.GetNode().LocalScale);
    // AnchoredPosition locates the pivot, so the scaled size times the pivot is added to the
    // corner. A 100x40 child at scale 1 with a centred pivot and topLeft (10, 20) gets (60, -40).
    rt.AnchoredPosition = {topLeft.x + scaled.x * rt.Pivot.x, -topLeft.y - scaled.y * (1.0f - rt.Pivot.y)};
}

// The measuring and placing passes both use this filter, so a skipped child leaves no gap.
template <typename F>
void ForEachChild(Node& node, F&& f) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* rt = child->GetBehaviour<RectTransform>()) f(*rt);
    }
}

float AlignOffset(UiLayoutAlign align, float free) {
    // Content that overflows stays at the start instead of moving out past the padding. With 60
    // free, Center gives 30 and End 60.
    if (free <= 0) return 0;
    return align == UiLayoutAlign::Center ? free * 0.5f : align == UiLayoutAlign::End ? free : 0.0f;
}

// Resizes the group along one axis (0 x, 1 y); true when it changed.
bool FitAxis(LayoutGroup& group, int axis, float wanted) {
    auto* rt = group.GetNode().GetBehaviour<RectTransform>();
    if (!rt || !group.FitContent) return false;
    // With the anchors apart, the size on this axis also depends on the parent, so SizeDelta is
    // not the size and is left alone.
    if (rt->AnchorMin[axis] != rt->AnchorMax[axis]) return false;
    // The tolerance lets the repeated Apply go on to placement instead of reporting rounding
    // differences as new changes.
    if (std::abs(rt->SizeDelta[axis] - wanted) < 0.001f) return false;
    rt->SizeDelta[axis] = wanted;
    return true;
}

}  // namespace

bool HorizontalLayoutGroup::Apply(const UiRect& rect) {
    float total = 0;
    int count = 0;
    ForEachChild(GetNode(), [&](RectTransform& rt) {
        total += rt.SizeDelta.x * rt.GetNode().LocalScale.x;
        ++count;
    });
    // Spacing goes only between children: three of width 50 with spacing 10 take 170.
    if (count > 1) total += Spacing * static_cast<float>(count - 1);
    if (FitAxis(*this, 0, total + Padding.Left + Padding.Right)) return true;
    float innerH = rect.Size().y - Padding.Top - Padding.Bottom;
    float x = Padding.Left + AlignOffset(Alignment, rect.Size().x - Padding.Left - Padding.Right - total);
    ForEachChild(GetNode(), [&](RectTransform& rt) {
        glm::vec2 size = rt.SizeDelta;
        // Alignment does not act across the row: each child is centred in the inner height, and
        // one too tall starts at the top padding.
        float y = Padding.Top + std::max(0.0f, (innerH - size.y * rt.GetNode().LocalScale.y) * 0.5f);
        PlaceTopLeft(rt, {x, y}, size);
        x += size.x * rt.GetNode().LocalScale.x + Spacing;
    });
    return false;
}

// The row's steps with the axes exchanged: Alignment acts vertically, and each child is centred
// across the inner width.
bool VerticalLayoutGroup::Apply(const UiRect& rect) {
    float total = 0;
    int count = 0;
    ForEachChild(GetNode(), [&](RectTransform& rt) {
        total += rt.SizeDelta.y * rt.GetNode().LocalScale.y;
        ++count;
    });
    if (count > 1) total += Spacing * static_cast<float>(count - 1);
    if (FitAxis(*this, 1, total + Padding.Top + Padding.Bottom)) return true;
    float innerW = rect.Size().x - Padding.Left - Padding.Right;
    float y = Padding.Top + AlignOffset(Alignment, rect.Size().y - Padding.Top - Padding.Bottom - total);
    ForEachChild(GetNode(), [&](RectTransform& rt) {
        glm::vec2 size = rt.SizeDelta;
        float x = Padding.Left + std::max(0.0f, (innerW - size.x * rt.GetNode().LocalScale.x) * 0.5f);
        PlaceTopLeft(rt, {x, y}, size);
        y += size.y * rt.GetNode().LocalScale.y + Spacing;
    });
    return false;
}

bool GridLayoutGroup::Apply(const UiRect& rect) {
    float innerW = rect.Size().x - Padding.Left - Padding.Right;
    int columns = Columns;
    // n columns need n cells but only n - 1 gaps, so one gap is added to the width before
    // dividing: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The limits keep the
    // divisor and the column count at 1 or more.
    if (columns <= 0)
        columns = std::max(
            1, static_cast<int>((innerW + CellSpacing.x) / std::max(1.0f, CellSize.x + CellSpacing.x)));
    int count = 0;
    ForEachChild(GetNode(), [&](RectTransform&) { ++count; });
    // Rounds up, so 7 children in 3 columns give 9 / 3 = 3 rows; no children give 0.
    int rows = (count + columns - 1) / columns;
    float height =
        rows > 0 ? static_cast<float>(rows) * CellSize.y + static_cast<float>(rows - 1) * CellSpacing.y : 0;
    if (FitAxis(*this, 1, height + Padding.Top + Padding.Bottom)) return true;
    // Aligns by the columns really filled when there is less than one full row. A shorter last row
    // still starts at the same x0.
    int used = std::min(count, columns);
    float rowWidth =
        used > 0 ? static_cast<float>(used) * CellSize.x + static_cast<float>(used - 1) * CellSpacing.x : 0;
    float x0 = Padding.Left + AlignOffset(Alignment, innerW - rowWidth);
    int index = 0;
    ForEachChild(GetNode(), [&](RectTransform& rt) {
        int col = index % columns;
        int row = index / columns;
        // CellSize replaces the child's own size. The step between cells ignores LocalScale, so a
        // scaled child keeps its top-left corner on its cell's.
        PlaceTopLeft(rt,
                     {x0 + static_cast<float>(col) * (CellSize.x + CellSpacing.x),
                      Padding.Top + static_cast<float>(row) * (CellSize.y + CellSpacing.y)},
                     CellSize);
        ++index;
    });
    return false;
}

}  // namespace Engine
