#pragma once
// UIItemShop: one offer cell of the shop: its picture, amount, price, the "best" marker, the info button
// and the bought overlay; a tap anywhere on it invokes OnClick. Set the fields in the builder, before the
// creation step; a cell given its ItemData there sets itself up on its first frame.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/main/shop/ItemShopData.h"

namespace Vantor::Shop {

class UIItemShop : public Engine::Behaviour {
public:
    static constexpr const char* ICON_ATLAS = "icons";  // where the offer pictures are cells

    Engine::Ref<Engine::Image> ImgIcon;     // optional
    Engine::Ref<Engine::Text> TxtQuantity;  // optional
    Engine::Ref<Engine::Text> TxtPrice;
    Engine::Ref<Engine::Node> ImgBest;
    Engine::Ref<Engine::Button> BtnInfo;  // optional
    Engine::Ref<Engine::Node> ObjBought;
    Engine::Ref<Engine::Button> BtnClick;  // the tap area over the whole cell
    std::function<void()> OnClick;
    std::function<void()> OnClickInfo;
    std::optional<ItemShopData> ItemData;

    virtual void SetUp(const ItemShopData& data);
    void SetBought(bool isBought);
    bool IsBoughtShown() const;

    // "USD: $4.99" for an offer paid in US dollars, else the price alone ("1500", "2.5").
    static std::string PriceText(const ShopData& data);
    // A whole amount with "," between groups of thousands.
    static std::string QuantityText(int quantity);

protected:
    // The tap area is hooked at creation, or on the first frame for a cell made outside a scene build.
    void Awake() override;
    void Start() override;

private:
    void HookClick();
    bool _clickHooked = false;
};

}  // namespace Vantor::Shop
