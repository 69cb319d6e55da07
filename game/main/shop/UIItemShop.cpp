/*
 * Shows an offer in whichever widgets the builder supplied and forwards button clicks to the
 * owner's callbacks. SetUp stores the offer and redraws, and Start calls it for an offer that was
 * set earlier. Each widget is checked for null, so one class serves cells with and without a
 * picture or amount.
 */
#include "game/main/shop/UIItemShop.h"

#include <fmt/format.h>

#include "game/main/base/UIBaseDetail.h"

namespace Vantor::Shop {

void UIItemShop::Awake() { HookClick(); }

void UIItemShop::HookClick() {
    Engine::Button* button = BtnClick.Get();
    // Awake and Start both call this, and a second listener would run OnClick twice per tap. With
    // no button yet the flag stays false, so Start can try again.
    if (_clickHooked || !button) return;
    _clickHooked = true;
    Engine::Ref<UIItemShop> self(this);
    button->OnClick.AddListener([self] {
        // OnClick is read on the tap, so the controller can set or replace it after hooking.
        if (self && self->OnClick) self->OnClick();
    });
}

void UIItemShop::Start() {
    HookClick();
    Engine::Ref<UIItemShop> self(this);
    if (BtnInfo)
        BtnInfo->OnClick.AddListener([self] {
            if (self && self->OnClickInfo) self->OnClickInfo();
        });
    if (ItemData) SetUp(*ItemData);
}

void UIItemShop::SetUp(const ItemShopData& data) {
    ItemData = data;
    if (Engine::Image* icon = ImgIcon.Get()) {
        // An offer without an icon clears the atlas too, so no earlier picture remains.
        icon->Sprite = data.Info.Icon.empty() ? std::string() : std::string(ICON_ATLAS);
        icon->Cell = data.Info.Icon;
    }
    if (Engine::Text* quantity = TxtQuantity.Get()) quantity->Content = QuantityText(data.Info.QuantitySell);
    if (Engine::Text* price = TxtPrice.Get()) price->Content = PriceText(data);
    if (Engine::Node* best = ImgBest.Get()) best->SetActive(data.IsBest);
}

void UIItemShop::SetBought(bool isBought) {
    if (Engine::Node* bought = ObjBought.Get()) bought->SetActive(isBought);
}

// Reads the overlay's own flag, so the answer holds even while the screen around it is hidden.
bool UIItemShop::IsBoughtShown() const { return ObjBought && ObjBought->ActiveSelf(); }

std::string UIItemShop::PriceText(const ShopData& data) {
    if (data.TypePrice == TypePrice::Usd) return fmt::format("USD: ${}", data.Price);
    return fmt::format("{}", data.Price);
}

std::string UIItemShop::QuantityText(int quantity) { return MainBase::UIBaseDetail<int>::PriceText(float(quantity)); }

}  // namespace Vantor::Shop
