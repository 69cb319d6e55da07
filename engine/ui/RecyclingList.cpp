/*
 * Shows a long list through a small pool of cells. Reposition turns the scroll offset into a range
 * of item indexes, frees the cells outside it, and gives freed or newly created cells to the
 * indexes that lack one. LateUpdate asks for this every frame but nothing happens until the offset
 * moves, while SetCount and Refresh force a pass that binds every visible cell again.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void RecyclingList::SetCount(int count) {
    _count = std::max(0, count);
    ScrollView* scroll = Scroll.Get();
    if (!scroll || !scroll->Content) return;
    int columns = std::max(1, Columns);
    int rows = (_count + columns - 1) / columns;
    // Spacing lies only between rows: 3 rows of 100 with spacing 10 make 320.
    float height =
        rows > 0 ? static_cast<float>(rows) * ItemSize.y + static_cast<float>(rows - 1) * Spacing.y : 0.0f;
    RectTransform& content = *scroll->Content;
    // Pinned to the parent's top edge, so a new height extends the content downward and row 0
    // stays at the top.
    content.AnchorMin.y = content.AnchorMax.y = 1.0f;
    content.Pivot.y = 1.0f;
    content.SizeDelta.y = height;
    scroll->SetOffset(scroll->Offset());  // clamp into the new range
    Reposition(true);
}

void RecyclingList::Refresh() {
    Reposition(true);
}

Node* RecyclingList::CellFor(int index) const {
    for (auto& cell : _cells)
        if (cell.Index == index && cell.NodeRef) return cell.NodeRef.Get();
    return nullptr;
}

void RecyclingList::Reposition(bool rebind) {
    ScrollView* scroll = Scroll.Get();
    if (!scroll || !scroll->Content) return;
    float offset = scroll->Offset().y;
    // Only the offset is compared, so after changing ItemSize, Spacing or Columns call SetCount,
    // which also resizes the content.
    if (!rebind && offset == _lastOffset) return;
    _lastOffset = offset;

    int columns = std::max(1, Columns);
    float pitch = ItemSize.y + Spacing.y;
    float viewHeight =
        scroll->Viewport ? scroll->Viewport->WorldRect().Size().y : NodeRect(scroll->GetNode()).Size().y;
    int firstRow = pitch > 0 ? std::max(0, static_cast<int>(std::floor(offset / pitch))) : 0;
    // With pitch 110, offset 250 and a view 280 high, rows 2 to 4 show; in two columns that is
    // items 4 to 9.
    int lastRow = pitch > 0 ? static_cast<int>(std::floor((offset + viewHeight) / pitch)) : 0;
    int first = firstRow * columns;
    int last = std::min(_count, (lastRow + 1) * columns);  // one past the end

    // Cells that still show a visible index keep it; the rest are free for the new ones.
    for (auto& cell : _cells)
        if (cell.Index < first || cell.Index >= last) cell.Index = -1;
    Node& contentNode = scroll->Content->GetNode();
    for (int index = first; index < last; ++index) {
        Cell* slot = nullptr;
        bool fresh = rebind;
        for (auto& cell : _cells)
            if (cell.Index == index && cell.NodeRef) slot = &cell;
        if (!slot) {
            for (auto& cell : _cells)
                if (cell.Index < 0 && cell.NodeRef) {
                    slot = &cell;
                    break;
                }
            if (!slot && CreateCell) {
                Node* made = nullptr;
                Guard("Recycling list cell", [&] { made = CreateCell(contentNode); });
                if (!made) return;
                _cells.push_back({Ref<Node>(made), -1});
                slot = &_cells.back();
            }
            if (!slot) return;
            slot->Index = index;
            fresh = true;
        }
        Node& node = *slot->NodeRef;
        node.SetActive(true);
        if (auto* rt = node.GetBehaviour<RectTransform>()) {
            int row = index / columns;
            int col = index % columns;
            rt->AnchorMin = rt->AnchorMax = {0.0f, 1.0f};
            rt->SizeDelta = ItemSize;
            // Item 5 of two columns is row 2, column 1; with 100-unit cells, spacing 10 and pivot
            // 0.5 it lands at (160, -270) from the content's top-left corner.
            rt->AnchoredPosition = {
                static_cast<float>(col) * (ItemSize.x + Spacing.x) + ItemSize.x * rt->Pivot.x,
                -static_cast<float>(row) * pitch - ItemSize.y * (1.0f - rt->Pivot.y)};
        }
        // Cells that kept their index while scrolling are not bound again.
        if (fresh && BindCell) Guard("Recycling list bind", [&] { BindCell(node, index); });
    }
    for (auto& cell : _cells)
        if (cell.Index < 0 && cell.NodeRef) cell.NodeRef->SetActive(false);
}

}  // namespace Engine
