/*
 * Shows a chest's rates by switching on rows that were built beforehand. Open hides every row and
 * label first, so a chest with fewer rates leaves nothing behind from the one shown before.
 */
#include "game/main/shop/UIChestDropRates.h"

#include <fmt/format.h>

namespace Vantor::Shop {

void UIChestDropRates::Awake() {
    Engine::Ref<UIChestDropRates> self(this);
    for (auto& button : BtnCloses)
        if (button)
            button->OnClick.AddListener([self] {
                if (self) self->Close();
            });
}

void UIChestDropRates::Open(const std::vector<ItemShopInfo::DropRate>& dropRates) {
    for (auto& row : Rows)
        if (row) row->SetActive(false);
    for (auto& label : Labels)
        if (label) label->GetNode().SetActive(false);
    for (size_t i = 0; i < dropRates.size(); ++i) {
        // Rows and labels are checked separately, and rates beyond the built rows are not shown.
        if (i < Rows.size() && Rows[i]) Rows[i]->SetActive(true);
        if (i < Labels.size() && Labels[i]) {
            Labels[i]->GetNode().SetActive(true);
            Labels[i]->Content = fmt::format("{}%", dropRates[i].Value);
        }
    }
    GetNode().SetActive(true);
}

}  // namespace Vantor::Shop
