#pragma once
// A long list (Columns 1) or grid (Columns > 1) in a vertical scroll view that keeps only the visible
// cells: cells are made on demand by CreateCell, moved as the view scrolls and re-filled by BindCell with
// the item index they now show. SetCount sizes the content. Cells are ItemSize, Spacing apart.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

namespace Engine {

class RecyclingList : public Behaviour {
public:
    Ref<ScrollView> Scroll;
    glm::vec2 ItemSize{100.0f, 100.0f};
    glm::vec2 Spacing{0.0f, 0.0f};
    int Columns = 1;
    // Makes one cell under the content node (it must carry a RectTransform).
    std::function<Node*(Node& content)> CreateCell;
    std::function<void(Node& cell, int index)> BindCell;

    void SetCount(int count);
    int Count() const { return _count; }
    // Binds every visible cell again (the items changed).
    void Refresh();
    // The cell showing `index`, or null when it is not visible.
    Node* CellFor(int index) const;
    // Cells made so far (visible or parked).
    size_t CellCount() const { return _cells.size(); }

protected:
    void LateUpdate() override { Reposition(false); }

private:
    struct Cell {
        Ref<Node> NodeRef;
        int Index = -1;
    };
    void Reposition(bool rebind);

    std::vector<Cell> _cells;
    int _count = 0;
    float _lastOffset = -1.0f;
};

}  // namespace Engine
