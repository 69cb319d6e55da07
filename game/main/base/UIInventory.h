#pragma once
// UIInventory: an inventory grid on a recycling list: the data is cut into rows of NumberOfCellsPerRow
// cells, padded with empty entries to whole rows, and only the visible rows exist as row views (TCellView,
// a UICellInventory<TCell, TData>). Set the fields in the scene's builder.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"

namespace Vantor::MainBase {

template <typename TData, typename TCell, typename TCellView>
class UIInventory : public Engine::Behaviour {
public:
    // Makes one row view under the list's content node.
    std::function<TCellView*(Engine::Node& content)> PrefabUICellInventory;
    int NumberOfCellsPerRow = 5;
    float CellViewSize = 200.0f;
    Engine::Ref<Engine::RecyclingList> Scroller;
    std::function<void(TCell&)> OnClick;

    // The shown data, padded with empty entries to whole rows.
    const std::vector<std::optional<TData>>& Items() const { return _items; }

    // Shows a copy of the data from the first row.
    void SetUp(const std::vector<std::optional<TData>>& items) {
        _items = items;
        const size_t perRow = size_t(NumberOfCellsPerRow > 0 ? NumberOfCellsPerRow : 1);
        if (size_t r = _items.size() % perRow; r > 0) _items.resize(_items.size() + perRow - r);
        Engine::RecyclingList* list = Scroller.Get();
        if (!list) return;
        Hook();
        if (Engine::ScrollView* view = list->Scroll.Get()) view->SetOffset({0.0f, 0.0f});
        list->SetCount(GetNumberOfCells());
        list->Refresh();
    }
    // Rows of the grid.
    int GetNumberOfCells() const {
        return NumberOfCellsPerRow > 0 ? int(_items.size()) / NumberOfCellsPerRow : 0;
    }
    float GetCellViewSize(int /*row*/) const { return CellViewSize; }
    // The row view now showing `row`, or null when it is not visible.
    TCellView* GetCellView(int row) const {
        Engine::RecyclingList* list = Scroller.Get();
        Engine::Node* cell = list ? list->CellFor(row) : nullptr;
        return cell ? cell->GetBehaviour<TCellView>() : nullptr;
    }

protected:
    void Start() override { Hook(); }

private:
    // Makes this grid the list's source of rows.
    void Hook() {
        Engine::RecyclingList* list = Scroller.Get();
        if (_hooked || !list) return;
        _hooked = true;
        list->Columns = 1;
        list->ItemSize.y = CellViewSize;
        Engine::Ref<UIInventory> self(this);
        list->CreateCell = [self](Engine::Node& content) -> Engine::Node* {
            if (!self || !self->PrefabUICellInventory) return nullptr;
            TCellView* view = self->PrefabUICellInventory(content);
            return view ? &view->GetNode() : nullptr;
        };
        list->BindCell = [self](Engine::Node& cell, int row) {
            TCellView* view = cell.GetBehaviour<TCellView>();
            if (!self || !view) return;
            const size_t perRow = size_t(self->NumberOfCellsPerRow);
            const auto begin = self->_items.begin() + std::ptrdiff_t(size_t(row) * perRow);
            std::vector<std::optional<TData>> slice(begin, begin + std::ptrdiff_t(perRow));
            view->SetUp(slice, [self](TCell& component) {
                if (self && self->OnClick) self->OnClick(component);
            });
        };
    }

    std::vector<std::optional<TData>> _items;
    bool _hooked = false;
};

}  // namespace Vantor::MainBase
