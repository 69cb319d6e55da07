/*
 * Fills a pack panel and wires its buttons. Awake attaches the click listeners, then Start calls
 * SetUp if the builder has set a pack. The buy button calls OnBuy, which the opener of the panel
 * assigns; until then a click on it does nothing. The lambdas keep a Ref to the panel and test it
 * before use.
 */
#include "game/main/package/UIPackage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Vantor::Shop {

void UIPackage::Awake() {
    Engine::Ref<UIPackage> self(this);
    if (BtnBuy)
        BtnBuy->OnClick.AddListener([self] {
            if (self && self->OnBuy) self->OnBuy();
        });
    for (auto& button : BtnCloses)
        if (button)
            button->OnClick.AddListener([self] {
                if (self) self->GetNode().Destroy();
            });
}

void UIPackage::Start() {
    if (PackShopData) SetUp(*PackShopData);
}

void UIPackage::SetUp(const Shop::PackShopData& data) {
    PackShopData = data;
    if (Engine::Image* image = ImgPrice.Get()) {
        auto it = SpritesPrice.find(data.TypePrice);
        // A price kind without a sprite leaves the picture as the builder made it.
        if (it != SpritesPrice.end()) image->Sprite = it->second;
    }
    if (Engine::Text* text = TxtPrice.Get())
        text->Content = data.TypePrice == TypePrice::Usd ? fmt::format("USD: ${}", data.Price) : fmt::format("{}", data.Price);

    Engine::Ref<UIPackage> self(this);
    size_t slot = 0;
    for (const auto& info : data.Infos) {
        if (info.TypeItemSell != StandIn::TypeItemSell::Equipment) continue;
        if (slot >= UiItemEquipmentControls.size()) {
            Engine::Log::Error("Pack {}: more items than the panel has slots", data.Id);
            break;
        }
        // The slot is used up before the checks below, so an item that does not resolve leaves its
        // slot as it was and the next item goes into the following one.
        Equipment::UIItemEquipmentControl* control = UiItemEquipmentControls[slot++].Get();
        if (!control) continue;
        auto item = EntryItem(data, info, "shown");
        if (!item) continue;
        control->SetUp(&*item);
        control->OnClick = [self](Equipment::UIItemEquipmentControl& clicked) {
            if (self && self->UiItemDetail && clicked.Item()) self->UiItemDetail->OpenForInfo(*clicked.Item());
        };
    }
}

}  // namespace Vantor::Shop
