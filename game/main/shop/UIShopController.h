#pragma once
// UIShopController: the shop screen (made on demand): currency, energy and chest offers from the shop table,
// today's random item offers, the confirm, drop-rate and item popups, and the payment step Buy that the
// packs use too. Buying pays from the player's resources (or through the simulated store for offers in US
// dollars), grants what was bought, feeds the chest missions and saves the random offers. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/equipment/UIItemDetail.h"
#include "game/main/reward/UIVfxCoin.h"
#include "game/main/reward/UIVfxOpenChest.h"
#include "game/main/shop/EquipmentShop.h"
#include "game/main/shop/ShopDataSO.h"
#include "game/main/shop/UIChestDropRates.h"
#include "game/main/shop/UIConfirmBuy.h"
#include "game/main/shop/UIItemEquipmentShop.h"
#include "game/main/shop/UIItemShop.h"

namespace Vantor::Shop {

class UIShopController : public Core::ResourcePanel::UIResourcePanelController<UIShopController> {
public:
    static constexpr const char* KEY_RUNES_RANDOM_SHOP = "RUNES_RANDOM_SHOP";
    static constexpr const char* KEY_ITEMS_RANDOM_SHOP = "EQUIPMENTS_RANDOM_SHOP";
    static constexpr const char* ERROR_NOT_ENOUGH_MONEY = "You not enough money to buy this!!!";
    static constexpr float ERROR_FADE_SECONDS = 10.0f;

    using CellContainer = Core::Extension::KeyValuePairExtension<Engine::Ref<Engine::Node>, int>;

    // Scene settings, set in the builder before the creation step.
    std::shared_ptr<const ShopDataSO> Data;
    std::vector<Engine::Ref<UIItemShop>> UiItemShops;  // the authored cells; made cells are appended
    Engine::Ref<Engine::Text> TxtError;
    std::function<UIItemShop*(Engine::Node& parent)> PrefabUIItemGold;
    std::vector<CellContainer> UiItemsGoldContainer;  // where, and how many, gold offers go
    std::function<UIItemShop*(Engine::Node& parent)> PrefabUIItemDiamond;
    std::vector<CellContainer> UiItemsDiamondContainer;
    std::function<UIItemEquipmentShop*(Engine::Node& parent)> PrefabUIItemEquipment;
    Engine::Ref<Engine::Node> UiItemShopRandomContainer;
    Engine::Ref<Equipment::UIItemDetail> UiItemDetail;
    Engine::Ref<UIConfirmBuy> UiConfirmBuy;
    Engine::Ref<UIChestDropRates> UiChestDropRates;
    UIVfxOpenChest::Template PrefabUIVfxOpenChest;
    Engine::Ref<Engine::Node> UiVfxOpenChestContainer;
    MainBase::UIVfxCoin::Template UiVfxCoin;
    UIVfxOpenChest::SlotTemplate PrefabUIItemEquipmentControl;  // items shown by the chest opening

    // Pays for the offer: gold, diamonds or ad credits when the exact balance covers the price (else
    // actionError, nothing paid), or through the simulated store for US dollars (actionSuccess once the
    // purchase is recorded). Another price kind throws std::out_of_range.
    static void Buy(const ShopData& data, std::function<void()> actionSuccess, std::function<void()> actionError);

    // Buys a cell's offer: pays, grants and saves the random offers. True when the grant ran before the
    // call returned. A random offer bought before is refused without a charge.
    bool Buy(UIItemShop& uiItem);

    const std::vector<EquipmentShop>& EquipmentRandomShops() const { return _equipmentRandomShops; }
    // Whether two times fall on the same UTC calendar date.
    static bool IsSameUtcDate(Engine::DateTime a, Engine::DateTime b);
    // Closes the screen, and the tutorial overlay when the tutorial left it open for the tab bar.
    void ClosePanel() override;

protected:
    void Awake() override;
    void SetUp() override;

private:
    void MakeCurrencyCells(TypeItemSell kind, const std::function<UIItemShop*(Engine::Node&)>& prefab,
                           const std::vector<CellContainer>& containers);
    void HookCell(UIItemShop& cell);
    void RandomShops();
    void SaveRandomShops() const;
    void BuySuccess(UIItemShop& uiItem);
    void BuyChestEquipment(UIItemShop& uiItem);
    void ShowError(const std::string& text);
    Engine::Routine Tutorial();

    std::vector<EquipmentShop> _equipmentRandomShops;
    bool _closeTutorialOnClose = false;
    Engine::Ref<UIVfxOpenChest> _lastChest;  // the latest chest opening, for the tutorial's wait
};

}  // namespace Vantor::Shop
