/*
 * Fills the stats popup: Open shows the node, clears the columns, then deals the sorted properties
 * out as new lines, while the close buttons hooked in Awake hide it.
 */
#include "game/main/equipment/UIPropertiesDetail.h"

#include <algorithm>

namespace Vantor::Equipment {

void UIPropertiesDetail::Awake() {
    Engine::Ref<UIPropertiesDetail> self(this);
    for (auto& button : BtnCloses)
        if (button)
            button->OnClick.AddListener([self] {
                if (self) self->Close();
            });
}

void UIPropertiesDetail::Open(const std::vector<Inventory::Data::Property>& properties) {
    GetNode().SetActive(true);
    for (auto& container : UIPropertiesContainer)
        if (Engine::Node* node = container.Get())
            for (size_t i = node->ChildCount(); i-- > 0;) node->Child(i)->Destroy();
    std::vector<Inventory::Data::Property> ordered = properties;
    // Sorts a copy; being stable, it keeps a flat and a percentage entry of one stat in their
    // given order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    for (size_t i = 0; !UIPropertiesContainer.empty() && PrefabUIProperty && i < ordered.size(); ++i) {
        // Deals lines out in turn: with two columns, entries 0, 2 and 4 go to the first and 1 and
        // 3 to the second.
        Engine::Node* container = UIPropertiesContainer[i % UIPropertiesContainer.size()].Get();
        if (!container) continue;
        if (MainBase::UIProperty* line = PrefabUIProperty(*container)) {
            line->SetUp(ordered[i]);
            line->SetColorNameProperty({1, 1, 1, 1});
        }
    }
}

}  // namespace Vantor::Equipment
