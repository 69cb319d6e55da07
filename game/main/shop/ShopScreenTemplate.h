#pragma once
// ShopScreenTemplate: builds the shop screen in code and registers it as the template of UIShopController,
// so UIShopController::Open makes it on its own canvas: the chest and energy offers of the table as placed
// cells, rows for the gold and diamond offers, the row of today's random items, the error line and the
// confirm, drop-rate and item popups (hidden).
#include <memory>

#include "game/main/shop/ShopDataSO.h"
#include "game/main/shop/UIItemShop.h"

namespace Vantor::Shop {

class ShopScreenTemplate {
public:
    // Registers the template for the table (null: data/shop.json, loaded when the screen opens).
    static void Register(std::shared_ptr<const ShopDataSO> data = nullptr);
    // Builds the screen on `root` (null table: data/shop.json).
    static void Build(Engine::Node& root, std::shared_ptr<const ShopDataSO> data = nullptr);
    // Makes one offer cell under `parent`; `withInfo` adds the info button of a chest.
    static UIItemShop* CreateCell(Engine::Node& parent, const std::string& name, bool withInfo = false);
};

}  // namespace Vantor::Shop
