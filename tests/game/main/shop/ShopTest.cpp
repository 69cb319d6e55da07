// The shop screen: buying every kind of offer, refusals that charge nothing, chests rolling items and
// feeding their missions, today's random items across days, and purchases through the simulated store.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/UiSprites.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/shop/ShopScreenTemplate.h"
#include "game/main/shop/SimulatedStore.h"
#include "game/main/shop/UIShopController.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/UIMissionController.h"
#include "tests/game/main/shop/EconomyFixture.h"

using namespace EconomyTest;
using Engine::LogCapture;
using Inventory::Enums::ItemRarity;
using Vantor::Equipment::UIEquipmentController;
using namespace Vantor::Shop;

namespace {

// Builds a chest offer holding `quantity` items. Common has the only rate above zero, so every
// roll must come out Common, which the popup test relies on. The two entries, 3 and 0, also fill
// the first two rows of the drop rates popup as "3%" and "0%".
ItemShopData Chest(std::string id, TypePrice price, float amount, int quantity) {
    ItemShopData chest = Offer(std::move(id), price, amount, TypeItemSell::ChestEquipment, quantity);
    chest.Info.ChestEquipmentDropRates = {{ItemRarity::Common, 3}, {ItemRarity::Rare, 0}};
    return chest;
}

// Four chests (by gold, big by diamonds, one by diamonds, by ad credits), energy, gold for diamonds,
// diamonds for US dollars, and one random common item a day for gold.
std::shared_ptr<ShopDataSO> Table(int randomItems = 1) {
    // Each call builds a new table, so a test can change its own copy freely. The order of the
    // offers matters: one test edits index 0 as the gold chest, and the tutorial test expects the
    // big chest at index 1.
    auto table = std::make_shared<ShopDataSO>();
    ItemShopData diamonds = Offer("gems_100", TypePrice::Usd, 4.99f, TypeItemSell::Diamond, 100);
    // The product id differs from the offer id "gems_100" on purpose: the store's message and the
    // recorded purchase must carry "gems".
    diamonds.ProductId = "gems";
    ItemShopData random = Offer("random_common", TypePrice::Gold, 10, TypeItemSell::RandomEquipment, 1);
    random.Info.RarityEquipmentRandom = ItemRarity::Common;
    table->ItemShopsData = {Chest("chest_gold", TypePrice::Gold, 100, 3),
                            Chest("chest_big", TypePrice::Diamond, 4, 10),
                            Chest("chest_one", TypePrice::Diamond, 1, 1),
                            Chest("chest_ads", TypePrice::Ads, 1, 2),
                            Offer("energy_5", TypePrice::Diamond, 2, TypeItemSell::Energy, 5),
                            Offer("gold_50", TypePrice::Diamond, 1, TypeItemSell::Gold, 50),
                            diamonds,
                            random};
    // This sets how many random offers are drawn for a day, not how many kinds there are. With 2,
    // both daily offers come from the single "random_common" entry.
    table->QuantityRandomItem = randomItems;
    return table;
}

class ShopTest : public EconomyFixture {
protected:
    // The default argument is evaluated on every call, so each opening without a table gets a
    // fresh one.
    UIShopController* Open(std::shared_ptr<ShopDataSO> table = Table()) { return OpenShop(std::move(table)); }
    void Close() { CloseShop(); }
    // Finds the first cell showing the given offer, or null when there is none. Daily cells can
    // share one offer id, so a test with two of them has to tell them apart by cell type and index
    // instead.
    static UIItemShop* Cell(UIShopController& shop, const std::string& offerId) {
        for (auto& cell : shop.UiItemShops)
            if (cell && cell->ItemData && cell->ItemData->Id == offerId) return cell.Get();
        return nullptr;
    }
    // Draws are compared by unique id because the catalogue has only two common items, sword and
    // cap. A new draw can easily repeat an item's Id without being the same offer.
    static std::vector<std::string> UniqueIds(const std::vector<EquipmentShop>& offers) {
        std::vector<std::string> ids;
        for (const auto& offer : offers) ids.push_back(offer.Item.UniqueId);
        return ids;
    }
    // Reads the daily items back from the account's records. A missing record and an empty list
    // both come out as no offers, so callers that wait for content check the size before they
    // index.
    std::vector<EquipmentShop> StoredOffers() {
        auto records = Stored();
        if (!records.count(UIShopController::KEY_ITEMS_RANDOM_SHOP)) return {};
        return Engine::Json::Value::parse(records.at(UIShopController::KEY_ITEMS_RANDOM_SHOP).Value)
            .get<std::vector<EquipmentShop>>();
    }
};

}  // namespace

TEST_F(ShopTest, EveryOfferKindIsPaidAndGrantedOnce) {
    struct Case {
        const char* offer;
        TypeResource paidIn;
        double paid;
        TypeResource gained;  // GOLD with `gain` 0 when the offer grants items
        double gain;
        size_t items;
    };
    // The random item has to stay last: after the loop the newest inventory entry is compared with
    // the daily offer.
    const Case cases[] = {
        {"gold_50", TypeResource::DIAMOND, 1, TypeResource::GOLD, 50, 0},
        {"energy_5", TypeResource::DIAMOND, 2, TypeResource::ENERGY, 5, 0},
        {"chest_gold", TypeResource::GOLD, 100, TypeResource::GOLD, 0, 3},
        {"chest_ads", TypeResource::ADS, 1, TypeResource::GOLD, 0, 2},
        {"random_common", TypeResource::GOLD, 10, TypeResource::GOLD, 0, 1},
    };
    UIShopController* shop = Open();
    ASSERT_TRUE(shop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // One open screen serves all rows, so the balances are set again for each. They cover
        // every price in the table above, and no row depends on what an earlier one spent.
        SetBalance(TypeResource::GOLD, 500);
        SetBalance(TypeResource::DIAMOND, 50);
        SetBalance(TypeResource::ADS, 3);
        SetBalance(TypeResource::ENERGY, 10);
        const double paidBefore = Balance(c.paidIn), gainedBefore = Balance(c.gained);
        const size_t itemsBefore = UIEquipmentController::InventoryItems.size();
        UIItemShop* cell = Cell(*shop, c.offer);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(shop->Buy(*cell));
        // When both sides are the same resource, the two separate checks would contradict each
        // other, so the change is checked as one sum. For chest_gold that is 500 - 100 + 0 = 400.
        // For gold_50 the other branch applies: diamonds go from 50 to 49 and gold from 500 to
        // 550.
        if (c.paidIn == c.gained)
            EXPECT_EQ(Balance(c.paidIn), paidBefore - c.paid + c.gain);
        else {
            EXPECT_EQ(Balance(c.paidIn), paidBefore - c.paid);
            EXPECT_EQ(Balance(c.gained), gainedBefore + c.gain);
        }
        EXPECT_EQ(UIEquipmentController::InventoryItems.size(), itemsBefore + c.items);
    }
    // The random item bought is the offered one, marked bought on the cell and in the record.
    ASSERT_EQ(shop->EquipmentRandomShops().size(), 1u);
    const EquipmentShop& daily = shop->EquipmentRandomShops()[0];
    EXPECT_TRUE(daily.IsBought);
    EXPECT_EQ(UIEquipmentController::InventoryItems.back().UniqueId, daily.Item.UniqueId);
    EXPECT_TRUE(Cell(*shop, "random_common")->IsBoughtShown());
    // The purchase shows on the screen at once, but its record goes through the backend, so the
    // test steps until the bought mark arrives. The size is checked first because the record may
    // not be there yet.
    ASSERT_TRUE(StepUntil([&] { return !StoredOffers().empty() && StoredOffers()[0].IsBought; }));
    EXPECT_EQ(StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size(), UIEquipmentController::InventoryItems.size());
}

TEST_F(ShopTest, RefusedPurchasesChargeAndGrantNothing) {
    UIShopController* shop = Open();
    ASSERT_TRUE(shop);
    SetBalance(TypeResource::GOLD, 500);
    UIItemShop* daily = Cell(*shop, "random_common");
    // This first purchase must succeed, taking gold from 500 to 490. The refusal below is then
    // measured against 490 and the item count taken after it.
    ASSERT_TRUE(shop->Buy(*daily));
    const size_t items = UIEquipmentController::InventoryItems.size();
    {
        LogCapture log;
        EXPECT_FALSE(shop->Buy(*daily)) << "a random offer sells once";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "bought today already"));
    }
    EXPECT_EQ(Balance(TypeResource::GOLD), 490);
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), items);

    // Exactly the price pays; 99.5 gold shows as 100 but does not.
    UIItemShop* chest = Cell(*shop, "chest_gold");
    // The balance equals the price of 100, so the purchase passes and leaves exactly 0.
    SetBalance(TypeResource::GOLD, 100);
    EXPECT_TRUE(shop->Buy(*chest));
    EXPECT_EQ(Balance(TypeResource::GOLD), 0);
    SetBalance(TypeResource::GOLD, 99.5);
    // The displayed amount is rounded, but the purchase is decided on the exact balance, so 99.5
    // is refused although the player sees 100.
    EXPECT_EQ(VantorResourcesMN::Gold(), 100);
    const size_t afterChest = UIEquipmentController::InventoryItems.size();
    EXPECT_FALSE(shop->Buy(*chest));
    EXPECT_EQ(Balance(TypeResource::GOLD), 99.5);
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), afterChest);
    EXPECT_EQ(shop->TxtError->Content, UIShopController::ERROR_NOT_ENOUGH_MONEY);
    EXPECT_EQ(shop->TxtError->Color.a, 1.0f);
    // The message starts fully opaque and fades out. The extra half second gives the fade room to
    // finish, since time advances in frames of 0.1 s.
    StepSeconds(UIShopController::ERROR_FADE_SECONDS + 0.5f);
    EXPECT_EQ(shop->TxtError->Color.a, 0.0f);

    // A chest whose rates can give nothing is refused before it is paid.
    auto table = Table();
    // The test catalogue has no mythic item, so the only rate in this chest points at a rarity
    // with nothing to roll.
    table->ItemShopsData[0].Info.ChestEquipmentDropRates = {{ItemRarity::Mythic, 1}};
    // The table is handed over through the screen's template when it opens, so the shop is closed
    // first and then built again from the changed table.
    Close();
    shop = Open(table);
    // 500 gold is well above the price of 100, so a refusal here can only come from the drop rates
    // and not from the balance.
    SetBalance(TypeResource::GOLD, 500);
    EXPECT_FALSE(shop->Buy(*Cell(*shop, "chest_gold")));
    EXPECT_EQ(Balance(TypeResource::GOLD), 500);
}

TEST_F(ShopTest, AChestBoughtThroughThePopupRollsItemsAndFeedsItsMission) {
    using Vantor::Missions::TypeMission;
    struct Case {
        const char* chest;
        TypeMission mission;
        int progress;
        size_t items;
    };
    // The gold and ads chests advance their missions by the number of items inside, 3 and 2, while
    // the big chest counts as 1 despite its 10 items. chest_big and chest_one are both paid in
    // diamonds yet feed different missions.
    const Case cases[] = {{"chest_gold", TypeMission::BuyChestUsingGold, 3, 3},
                          {"chest_big", TypeMission::BuyBigChest, 1, 10},
                          {"chest_one", TypeMission::BuyChestUsingDiamond, 1, 1},
                          {"chest_ads", TypeMission::BuyChestUsingAds, 2, 2}};
    // The mission table holds just the four missions under test. All are achievements, because the
    // progress lookup below reads only the achievement list, and each ID is the name of its type
    // so that the lookup can find it.
    auto missions = std::make_shared<Vantor::Missions::MissionDataSO>();
    for (const Case& c : cases) {
        Vantor::Missions::MissionData data;
        data.ID = Vantor::Missions::NameOf(c.mission);
        data.TypeMission = c.mission;
        data.TypeMissionCategory = Vantor::Missions::TypeMissionCategory::Achievement;
        missions->MissionDatas.push_back(data);
    }
    Vantor::Missions::MissionDataSO::Init(missions);
    // A mission that is not in the list reads as 0. Every expected progress is at least 1, so a
    // missing mission fails the check.
    auto progress = [](TypeMission type) {
        for (const auto& mission : Vantor::Missions::UIMissionController::AchievementMissions())
            if (mission.ID == Vantor::Missions::NameOf(type)) return mission.QuantityProgress;
        return 0;
    };
    UIShopController* shop = Open();
    ASSERT_TRUE(shop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chest);
        SetBalance(TypeResource::GOLD, 500);
        SetBalance(TypeResource::DIAMOND, 50);
        SetBalance(TypeResource::ADS, 3);
        const size_t before = UIEquipmentController::InventoryItems.size();
        // The purchase takes the player's route here: clicking the cell opens the popup with a
        // copy of the offer, and only the confirm button buys. The other tests mostly call Buy
        // directly.
        ASSERT_TRUE(Driver->Click("Offer_" + std::string(c.chest)));
        Step();
        ASSERT_TRUE(shop->UiConfirmBuy->IsOpen());
        ASSERT_TRUE(shop->UiConfirmBuy->CurrentCopy());
        EXPECT_EQ(shop->UiConfirmBuy->CurrentCopy()->ItemData->Id, c.chest);
        ASSERT_TRUE(Driver->Click("BtnConfirm"));
        Step();
        EXPECT_FALSE(shop->UiConfirmBuy->IsOpen());
        ASSERT_EQ(UIEquipmentController::InventoryItems.size(), before + c.items);
        // New items are appended, so everything from index `before` onwards came out of this
        // chest.
        for (size_t i = before; i < UIEquipmentController::InventoryItems.size(); ++i)
            EXPECT_EQ(UIEquipmentController::InventoryItems[i].Params().Rarity, ItemRarity::Common);
        EXPECT_EQ(progress(c.mission), c.progress);
        // The chest opening shakes, shows the items until it is tapped, then flies them away and goes.
        StepSeconds(1.0f);
        ASSERT_TRUE(Driver->Click("BtnClose"));
        StepSeconds(3.0f);
        // The opening must be gone before the next row starts, so that the next BtnClose found
        // belongs to the next chest.
        EXPECT_FALSE(Driver->Find("BtnClose"));
    }
    ASSERT_TRUE(StepUntil([&] {
        return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() == UIEquipmentController::InventoryItems.size();
    }));

    // The info button lists the chest's rates by position and hides the other rows.
    ASSERT_TRUE(Driver->Click("BtnInfo"));
    Step();
    ASSERT_TRUE(shop->UiChestDropRates->IsOpen());
    EXPECT_EQ(shop->UiChestDropRates->Labels[0]->Content, "3%");
    EXPECT_EQ(shop->UiChestDropRates->Labels[1]->Content, "0%");
    EXPECT_TRUE(shop->UiChestDropRates->Rows[1]->ActiveSelf());
    // The chest lists two rates, so rows 0 and 1 are used, including the one at 0%, and row 2 is
    // the first to be hidden.
    EXPECT_FALSE(shop->UiChestDropRates->Rows[2]->ActiveSelf());
}

TEST_F(ShopTest, TodaysRandomItemsStayForTheUtcDateAndRenewOnTheNext) {
    UIShopController* shop = Open(Table(2));
    ASSERT_TRUE(shop);
    const auto first = UniqueIds(shop->EquipmentRandomShops());
    ASSERT_EQ(first.size(), 2u);
    SetBalance(TypeResource::GOLD, 500);
    // Both daily cells share the offer id "random_common", so they are collected by type, in shop
    // order. cells[1] is therefore the cell of the second daily offer.
    std::vector<UIItemEquipmentShop*> cells;
    for (auto& cell : shop->UiItemShops)
        if (auto* daily = dynamic_cast<UIItemEquipmentShop*>(cell.Get())) cells.push_back(daily);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_TRUE(shop->Buy(*cells[1]));
    // Reopening reads the stored record, so the test waits until the bought mark is saved before
    // it closes the shop.
    ASSERT_TRUE(StepUntil([&] { return StoredOffers().size() == 2 && StoredOffers()[1].IsBought; }));
    Close();

    struct Reopen {
        const char* time;
        bool fresh;
    };
    // The times separate the UTC date from elapsed time. 23:59 is almost 14 hours after the first
    // opening and keeps the offers, while 00:01 comes two minutes later and renews them. 2 March
    // is day 61 in both 2026 and 2027, so comparing only the day of the year would wrongly keep
    // the old offers in the last row.
    const Reopen reopens[] = {{"2026-03-01T23:59:00Z", false},   // same date: same offers, bought one marked
                              {"2026-03-02T00:01:00Z", true},    // the next date
                              {"2027-03-02T08:00:00Z", true}};   // a year on, same day of the year
    std::vector<std::string> last = first;
    for (const Reopen& reopen : reopens) {
        SCOPED_TRACE(reopen.time);
        // The clock moves while the shop is closed, because the date is compared when the screen
        // opens.
        Engine::Time::SetUtcNow(*Engine::Json::ParseDate(reopen.time));
        shop = Open(Table(2));
        const auto now = UniqueIds(shop->EquipmentRandomShops());
        ASSERT_EQ(now.size(), 2u);
        // Each opening is compared with the one just before it, not with the first. After a
        // renewal the second offer must be unbought again, although the old second offer was
        // bought.
        if (reopen.fresh) {
            EXPECT_NE(now, last);
            EXPECT_FALSE(shop->EquipmentRandomShops()[1].IsBought);
        } else {
            EXPECT_EQ(now, last);
            EXPECT_TRUE(shop->EquipmentRandomShops()[1].IsBought);
            // It is enough that one cell showing offer index 1 is marked, so the check does not
            // depend on where that cell sits in the list.
            bool marked = false;
            for (auto& cell : shop->UiItemShops)
                if (auto* daily = dynamic_cast<UIItemEquipmentShop*>(cell.Get()))
                    marked |= daily->EquipmentShopIndex == 1 && daily->IsBoughtShown();
            EXPECT_TRUE(marked);
        }
        last = now;
        Close();
    }

    // No daily offers: the area stays empty and both records hold empty lists.
    Engine::Time::SetUtcNow(*Engine::Json::ParseDate("2027-03-05T08:00:00Z"));
    // The clock was moved to a new date first, so the two offers stored by the last opening no
    // longer count as today's.
    shop = Open(Table(0));
    EXPECT_TRUE(shop->EquipmentRandomShops().empty());
    // The record still held two offers from the previous opening, so this waits until the empty
    // list has replaced them.
    ASSERT_TRUE(StepUntil([&] { return StoredOffers().empty(); }));
    EXPECT_EQ(Stored().at(UIShopController::KEY_RUNES_RANDOM_SHOP).Value, "[]");
}

TEST_F(ShopTest, ASimulatedPurchaseGrantsOnlyOnceConfirmedAndOnlyOnce) {
    UIShopController* shop = Open();
    ASSERT_TRUE(shop);
    SetBalance(TypeResource::DIAMOND, 5);
    UIItemShop* gems = Cell(*shop, "gems_100");
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->TxtPrice->Content, "USD: $4.99");

    // Buy returns false because nothing is granted yet: it only opens the simulated store, and the
    // grant comes after confirmation.
    EXPECT_FALSE(shop->Buy(*gems));
    Step();
    ASSERT_TRUE(SimulatedStore::IsOpen());
    Engine::Node* message = Driver->Find("TxtMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetBehaviour<Engine::Text>()->Content, "Simulated purchase gems USD: $4.99");
    ASSERT_TRUE(Driver->Click("BtnCancelPurchase"));
    Step(3);
    EXPECT_FALSE(SimulatedStore::IsOpen());
    // Cancelling leaves the 5 diamonds as they were, and the backend has no purchase for this
    // player either.
    EXPECT_EQ(Balance(TypeResource::DIAMOND), 5);

    auto& client = Platform::Backend::BackendClient::Default();
    EXPECT_TRUE(Service->Store().GetPurchases(client.PlayerId()).empty());

    // Confirming twice (a double tap) records one purchase and grants it once.
    shop->UiConfirmBuy->Open(*gems);
    EXPECT_FALSE(shop->Buy(*gems));
    Step();
    Engine::Node* modal = Driver->Find(SimulatedStore::NODE_NAME);
    ASSERT_TRUE(modal);
    SimulatedStore* store = modal->GetBehaviour<SimulatedStore>();
    // Both calls run with no frame between them, so the second arrives before the screen has had a
    // chance to go away.
    store->Confirm();
    store->Confirm();
    // The offer grants 100 on top of the 5 already there. The grant needs the backend's answer, so
    // the test steps until it arrives.
    ASSERT_TRUE(StepUntil([&] { return Balance(TypeResource::DIAMOND) == 105; }));
    // Extra time lets a second grant show up if there were one; the balance would then be 205
    // instead of 105.
    StepSeconds(0.5f);
    EXPECT_EQ(Balance(TypeResource::DIAMOND), 105);
    const auto purchases = Service->Store().GetPurchases(client.PlayerId());
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].ProductId, "gems");
    // The price is kept in whole cents. 4.99 has no exact binary form and sits slightly below its
    // value as a float, so cutting it off instead of rounding could give 498.
    EXPECT_EQ(purchases[0].PriceCents, 499);
    EXPECT_FALSE(SimulatedStore::IsOpen());
    EXPECT_FALSE(shop->UiConfirmBuy->IsOpen()) << "the popup closes once the purchase is granted";
}

TEST_F(ShopTest, TheShippedShopTableLoadsAndItsCellsShowTheirPictures) {
    auto table = Engine::Assets::Load<ShopDataSO>(ShopDataSO::ASSET_NAME);
    ASSERT_TRUE(table);
    EXPECT_GE(table->GetItemShopsData(TypeItemSell::ChestEquipment).size(), 2u);
    EXPECT_EQ(table->ItemShopsData[1].Info.TypeItemSell, TypeItemSell::ChestEquipment) << "the tutorial's big chest";
    // The asset loader hands out a table to const while the screen takes a mutable one, hence the
    // cast.
    UIShopController* shop = Open(std::const_pointer_cast<ShopDataSO>(table));
    ASSERT_TRUE(shop);
    ASSERT_GE(shop->UiItemShops.size(), 9u);
    for (auto& cell : shop->UiItemShops) {
        // Cells without an icon image have no picture to resolve and are passed over.
        if (!cell->ImgIcon) continue;
        SCOPED_TRACE(cell->ItemData->Id);
        Engine::Sprite sprite;
        EXPECT_TRUE(Engine::UiSprites::Resolve(cell->ImgIcon->Sprite, cell->ImgIcon->Cell, sprite));
    }

    // Today's offers draw runes and items alike, each from a shipped table that holds its rarity.
    auto runes = Vantor::Rune::RuneDataSO::Load();
    auto items = Inventory::ItemCollection::Load();
    ASSERT_TRUE(runes && items);
    EXPECT_FALSE(table->GetItemShopsData(TypeItemSell::RandomRune).empty());
    EXPECT_FALSE(table->GetItemShopsData(TypeItemSell::RandomEquipment).empty());
    // An offer whose rarity has no entry in its table would have nothing to draw, so each random
    // offer is checked against the table it draws from.
    for (const ItemShopData* offer : table->GetItemShopsData(TypeItemSell::RandomRune)) {
        SCOPED_TRACE(offer->Id);
        EXPECT_FALSE(runes->GetRuneDatas(offer->Info.RarityRuneRandom).empty());
    }
    for (const ItemShopData* offer : table->GetItemShopsData(TypeItemSell::RandomEquipment)) {
        SCOPED_TRACE(offer->Id);
        EXPECT_TRUE(std::any_of(items->Items.begin(), items->Items.end(), [&](const auto& definition) {
            return definition.Rarity == offer->Info.RarityEquipmentRandom;
        }));
    }

    Engine::ValidationReport report("shop.json");
    ShopDataSO bad;
    // A single bad offer has to produce all three errors, so validation must carry on after the
    // first problem it meets.
    bad.ItemShopsData = {Offer("", TypePrice::Usd, -1, TypeItemSell::Gold, 1)};
    Validate(bad, report);
    EXPECT_EQ(report.Errors().size(), 3u);
}

TEST_F(ShopTest, TheTutorialLeadsThroughBuyingTheBigChestToTheEquipmentTab) {
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    Vantor::Tutorial::TutorialOverlayTemplate::Register();
    // The fixture marks the big chest step as done to keep the tutorial out of the way of other
    // tests. Clearing the list lets it start when the shop opens.
    UITutorialController::TutorialsDone.clear();
    UIShopController* shop = Open();
    ASSERT_TRUE(shop);
    Step();
    // Checks the step on show with its highlighted area and hand target, where null means that
    // none is expected. A fatal assertion inside the lambda only leaves the lambda, so the test
    // itself goes on.
    auto expectStep = [&](TypeTutorial step, Engine::Node* highlight, Engine::Node* hand) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(UITutorialController::IsOpen());
        const auto& shown = UITutorialController::Instance()->Shown();
        EXPECT_EQ(shown.TypeTutorial, step);
        EXPECT_EQ(shown.HighLight.Get(), highlight ? highlight->GetBehaviour<Engine::RectTransform>() : nullptr);
        EXPECT_EQ(shown.TargetHand.Get(), hand);
    };
    // The step points at the second cell by position, so the table must keep the big chest at
    // index 1.
    expectStep(TypeTutorial::BuyBigChest, &shop->UiItemShops[1]->GetNode(), nullptr);
    EXPECT_EQ(shop->UiItemShops[1]->ItemData->Id, "chest_big");

    // No balance is set in this test: the fixture's 5 diamonds cover the big chest's price of 4.
    ASSERT_TRUE(Driver->Click("Offer_chest_big"));
    Step(2);
    expectStep(TypeTutorial::ConfirmBuyBigChest, shop->UiConfirmBuy->TransPanel(), shop->UiConfirmBuy->TransConfirm());
    const size_t before = UIEquipmentController::InventoryItems.size();
    ASSERT_TRUE(Driver->Click("BtnConfirm"));
    Step();
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), before + 10);
    StepSeconds(3.0f);
    expectStep(TypeTutorial::GoEquipment, nullptr, nullptr);  // no tab bar outside the hub
    UIShopController::Instance()->ClosePanel();
    Step();
    EXPECT_FALSE(UITutorialController::IsOpen()) << "leaving the shop closes the last step";
    // The steps are recorded in the order they were completed, and the last one counts as done
    // once the shop is left.
    EXPECT_EQ(UITutorialController::TutorialsDone,
              (std::vector<TypeTutorial>{TypeTutorial::BuyBigChest, TypeTutorial::ConfirmBuyBigChest,
                                         TypeTutorial::GoEquipment}));
}
