#pragma once
// UICellInventory: one row of an inventory grid, holding its cells left to right. Each cell shows one datum,
// or the empty look for an empty entry, and gets the grid's click callback.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Vantor::MainBase {

template <typename TComponent, typename TData>
class UICellInventory : public Engine::Behaviour {
public:
    using Action = std::function<void(TComponent&)>;

    std::vector<Engine::Ref<TComponent>> UIElements;

    // Fills the cells with the row's data, as far as both reach.
    void SetUp(const std::vector<std::optional<TData>>& items, const Action& action) {
        for (size_t i = 0; i < items.size() && i < UIElements.size(); ++i) {
            if (TComponent* component = UIElements[i].Get()) SetElement(*component, items[i] ? &*items[i] : nullptr, action);
        }
    }

protected:
    // Shows one datum (null: an empty cell) in one cell and binds the callback.
    virtual void SetElement(TComponent& component, const TData* data, const Action& action) = 0;
};

}  // namespace Vantor::MainBase
