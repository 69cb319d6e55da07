// The shop's random rune offers: drawn from the rune table by the offer's rarity, shown before the item
// offers, bought once through the rune popup into the rune inventory, and kept in their record for the day.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/main/rune/RuneData.h"
#include "game/main/shop/ShopScreenTemplate.h"
#include "game/main/shop/UIShopController.h"
#include "tests/game/main/rune/RuneFixture.h"
#include "tests/game/main/shop/EconomyFixture.h"

using namespace EconomyTest;
using Inventory::Enums::ItemRarity;
using Vantor::Rune::RuneDataSO;
using Vantor::Rune::UIRuneController;
using RuneItem = Vantor::Rune::Rune;
using namespace Vantor::Shop;

namespace {

ItemShopData RandomOffer(std::string id, TypeItemSell kind, ItemRarity rarity, TypePrice price, float amount) {
    ItemShopData offer = Offer(std::move(id), price, amount, kind, 1);
    offer.Info.RarityRuneRandom = rarity;
    offer.Info.RarityEquipmentRandom = rarity;
    return offer;
}

// A rare rune for diamonds, a common rune for gold and a common item for gold; `random` offers a day.
std::shared_ptr<ShopDataSO> Table(int random, bool withItem) {
    auto table = std::make_shared<ShopDataSO>();
    table->ItemShopsData = {RandomOffer("rune_rare", TypeItemSell::RandomRune, ItemRarity::Rare, TypePrice::Diamond, 20),
                            RandomOffer("rune_common", TypeItemSell::RandomRune, ItemRarity::Common, TypePrice::Gold, 5)};
    if (withItem)
        table->ItemShopsData.push_back(
            RandomOffer("item_common", TypeItemSell::RandomEquipment, ItemRarity::Common, TypePrice::Gold, 10));
    table->QuantityRandomItem = random;
    return table;
}

class ShopRuneOffersTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        RuneDataSO::ResetForTests();
        RuneDataSO::Init(RuneDataSO::FromText(RuneTest::TABLE, "test rune table"));
        UIRuneController::InventoryRunes.clear();
    }
    void TearDown() override {
        UIRuneController::InventoryRunes.clear();
        EconomyFixture::TearDown();
        RuneDataSO::ResetForTests();
    }
    // The daily cells in shop order: "rune:<id>" or "item:<id>".
    static std::vector<std::string> DailyCells(UIShopController& shop) {
        std::vector<std::string> cells;
        for (auto& cell : shop.UiItemShops) {
            if (auto* rune = dynamic_cast<UIItemRuneShop*>(cell.Get()))
                cells.push_back("rune:" + rune->UiRuneSlot->Rune()->Id);
            else if (auto* item = dynamic_cast<UIItemEquipmentShop*>(cell.Get()))
                cells.push_back("item:" + item->UiItemEquipmentControl->Item()->Id);
        }
        return cells;
    }
    std::vector<RuneShop> StoredRuneOffers() {
        auto records = Stored();
        if (!records.count(UIShopController::KEY_RUNES_RANDOM_SHOP)) return {};
        return Engine::Json::Value::parse(records.at(UIShopController::KEY_RUNES_RANDOM_SHOP).Value)
            .get<std::vector<RuneShop>>();
    }

    Engine::LogCapture _logs;
};

}  // namespace

TEST_F(ShopRuneOffersTest, EachRuneOfferIsANewRuneOfItsOffersRarityAndIsSaved) {
    UIShopController* shop = OpenShop(Table(6, false));
    ASSERT_TRUE(shop);
    const auto& offers = shop->RuneRandomShops();
    ASSERT_EQ(offers.size(), 6u);
    for (const RuneShop& offer : offers) {
        SCOPED_TRACE(offer.Rune.Id);
        ASSERT_TRUE(offer.Rune.Data());
        const ItemRarity rarity = offer.Rune.Data()->Rarity;
        EXPECT_TRUE(rarity == ItemRarity::Rare || rarity == ItemRarity::Common);
        if (rarity == ItemRarity::Rare) {
            EXPECT_EQ(offer.Rune.Id, "fury");  // the table's only rare rune
        }
        EXPECT_EQ(offer.Rune.Level, 0);
        EXPECT_FALSE(offer.IsBought);
        EXPECT_EQ(offer.Rune.UniqueId.size(), 32u);
    }
    EXPECT_NE(offers[0].Rune.UniqueId, offers[1].Rune.UniqueId);
    // Each cell is priced by the offer of its rune's rarity.
    for (auto& cell : shop->UiItemShops) {
        auto* rune = dynamic_cast<UIItemRuneShop*>(cell.Get());
        if (!rune) continue;
        const bool rare = rune->UiRuneSlot->Rune()->Data()->Rarity == ItemRarity::Rare;
        EXPECT_EQ(rune->ItemData->Id, rare ? "rune_rare" : "rune_common");
    }
    ASSERT_TRUE(StepUntil([&] { return StoredRuneOffers().size() == 6; }));
    EXPECT_EQ(StoredRuneOffers()[0].Rune.UniqueId, offers[0].Rune.UniqueId);
}

TEST_F(ShopRuneOffersTest, ARuneOfferIsBoughtOnceThroughThePopupAndStaysMarkedForTheDay) {
    // Today's offers as an earlier opening left them: two runes, one no longer in the table, and an item.
    Core::PlayFab::PlayFabMN::SetUserData(UIShopController::KEY_ITEMS_RANDOM_SHOP,
                                          std::vector<EquipmentShop>{{Inventory::Data::Item("sword"), false}});
    Core::PlayFab::PlayFabMN::SetUserData(
        UIShopController::KEY_RUNES_RANDOM_SHOP,
        std::vector<RuneShop>{{RuneItem("fury", 0), false}, {RuneItem("gone", 0), false}, {RuneItem("might", 0), false}});
    UIShopController* shop = OpenShop(Table(3, true));
    ASSERT_TRUE(shop);
    EXPECT_TRUE(_logs.Contains(Engine::LogLevel::Error, "rune gone is not in the rune table"));
    EXPECT_EQ(DailyCells(*shop), (std::vector<std::string>{"rune:fury", "rune:might", "item:sword"}));

    UIItemRuneShop* fury = nullptr;
    for (auto& cell : shop->UiItemShops)
        if (auto* rune = dynamic_cast<UIItemRuneShop*>(cell.Get()); rune && rune->RuneShopIndex == 0) fury = rune;
    ASSERT_TRUE(fury);
    EXPECT_EQ(fury->TxtPrice->Content, "20");

    // Too few diamonds: the popup stays open and nothing changes.
    SetBalance(TypeResource::DIAMOND, 19);
    fury->OnClick();
    ASSERT_TRUE(shop->UiRuneDetail->IsOpen());
    EXPECT_EQ(shop->UiRuneDetail->Shown().UniqueId, shop->RuneRandomShops()[0].Rune.UniqueId);
    shop->UiRuneDetail->OnBuy();
    EXPECT_TRUE(shop->UiRuneDetail->IsOpen());
    EXPECT_TRUE(UIRuneController::InventoryRunes.empty());
    EXPECT_EQ(shop->TxtError->Content, UIShopController::ERROR_NOT_ENOUGH_MONEY);

    SetBalance(TypeResource::DIAMOND, 50);
    shop->UiRuneDetail->OnBuy();
    EXPECT_FALSE(shop->UiRuneDetail->IsOpen());
    EXPECT_EQ(Balance(TypeResource::DIAMOND), 30);
    ASSERT_EQ(UIRuneController::InventoryRunes.size(), 1u);
    EXPECT_EQ(UIRuneController::InventoryRunes[0], shop->RuneRandomShops()[0].Rune);
    EXPECT_TRUE(shop->RuneRandomShops()[0].IsBought);
    EXPECT_TRUE(fury->IsBoughtShown());
    // A second purchase of the same offer charges and grants nothing.
    EXPECT_FALSE(shop->Buy(*fury));
    EXPECT_EQ(Balance(TypeResource::DIAMOND), 30);
    EXPECT_EQ(UIRuneController::InventoryRunes.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !StoredRuneOffers().empty() && StoredRuneOffers()[0].IsBought; }));
    std::vector<std::string> stored;
    for (const RuneShop& offer : StoredRuneOffers()) stored.push_back(offer.Rune.Id);
    EXPECT_EQ(stored, (std::vector<std::string>{"fury", "might"}));
    CloseShop();

    // Later the same day the same offers come back, the bought one marked.
    shop = OpenShop(Table(3, true));
    EXPECT_EQ(DailyCells(*shop), (std::vector<std::string>{"rune:fury", "rune:might", "item:sword"}));
    ASSERT_EQ(shop->RuneRandomShops().size(), 2u);
    EXPECT_TRUE(shop->RuneRandomShops()[0].IsBought);
    EXPECT_FALSE(shop->RuneRandomShops()[1].IsBought);
}
