#pragma once
// InventoryGridTemplate: builds an inventory grid in code: a scroll view with a recycling list whose rows
// (TRow) hold `cellsPerRow` cells `rowHeight` canvas units apart, each made by `makeCell` (under the row, with
// its name and position).
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

namespace Vantor::MainBase {

template <typename TInventory, typename TRow, typename TCell>
TInventory* CreateInventoryGrid(Engine::Node& parent, glm::vec2 size, glm::vec2 position, int cellsPerRow, float rowHeight,
                                std::function<TCell*(Engine::Node& row, const std::string& name, glm::vec2 at)> makeCell) {
    Engine::ScrollView* view = Engine::Ui::CreateScrollView(parent, "Inventory", size, {0, 0}, position);
    auto* list = view->GetNode().template AddBehaviour<Engine::RecyclingList>();
    list->Scroll = Engine::Ref<Engine::ScrollView>(view);
    list->ItemSize = {size.x, rowHeight};
    auto* inventory = view->GetNode().template AddBehaviour<TInventory>();
    inventory->Scroller = Engine::Ref<Engine::RecyclingList>(list);
    inventory->NumberOfCellsPerRow = cellsPerRow;
    inventory->CellViewSize = rowHeight;
    inventory->PrefabUICellInventory = [size, cellsPerRow, rowHeight, makeCell](Engine::Node& content) {
        Engine::Node* rowNode = Engine::Ui::CreateRect(content, "Row", {size.x, rowHeight});
        auto* row = rowNode->template AddBehaviour<TRow>();
        const float first = -0.5f * rowHeight * float(cellsPerRow - 1);
        for (int c = 0; c < cellsPerRow; ++c)
            row->UIElements.push_back(
                Engine::Ref<TCell>(makeCell(*rowNode, "Cell" + std::to_string(c), {first + rowHeight * float(c), 0})));
        return row;
    };
    return inventory;
}

}  // namespace Vantor::MainBase
