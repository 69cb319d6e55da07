// Packs: every kind of pack paid and granted in entry order, a one-time pack recorded, hidden and refused
// the second time, the no-ads flag following the record at each login, a short balance, and the pack table.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/package/PackageTemplates.h"
#include "tests/game/core/mn/ResourcesFixture.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

using Core::Ads::AdsMN;
using Core::PlayFab::PlayFabMN;
using Engine::LogCapture;
using Vantor::Equipment::UIEquipmentController;
using Vantor::Main::VantorResourcesMN;
using Vantor::Shop::PackageTemplates;
using Vantor::Shop::PackShopData;
using Vantor::Shop::PackShopDataSO;
using Vantor::Shop::TypePrice;
using Vantor::Shop::UIPackage;
using Vantor::Shop::UIPackageControl;
using Vantor::Shop::StandIn::ItemShopInfo;
using Vantor::Shop::StandIn::TypeItemSell;

namespace {

// The item and the rune are separate ids, so a rune entry passes {} for the item first, as in
// Entry(Rune, 5, {}, "rune_fire"). An entry without a quantity sells 1.
ItemShopInfo Entry(TypeItemSell kind, int quantity = 1, std::string item = {}, std::string rune = {}) {
    ItemShopInfo info;
    info.TypeItemSell = kind;
    info.QuantitySell = quantity;
    info.EquipmentData = std::move(item);
    info.RuneData = std::move(rune);
    return info;
}

// The panel name is built from the id, so STARTER asks for the template UIPackageSTARTER. A test
// that needs another name overwrites the field afterwards.
PackShopData Pack(std::string id, TypePrice typePrice, float price, bool multi, std::vector<ItemShopInfo> infos) {
    PackShopData pack;
    pack.Id = id;
    pack.TypePrice = typePrice;
    pack.Price = price;
    pack.CanBuyMultiTime = multi;
    pack.NameResourcePanle = "UIPackage" + id;
    pack.Infos = std::move(infos);
    return pack;
}

// The balances a purchase changes.
struct Balances {
    // The brace lists in the tests rely on this field order: {1000, 30, 0, 0} means 1000 gold and
    // 30 diamonds.
    int Gold = 0, Diamond = 0, Energy = 0, Ads = 0;
    bool operator==(const Balances&) const = default;
};
Balances Now() {
    return {VantorResourcesMN::Gold(), VantorResourcesMN::Diamond(), VantorResourcesMN::Energy(), VantorResourcesMN::Ads()};
}
// After minus before, so a payment comes out negative. Comparing changes instead of totals lets
// one purchase follow another without resetting the balances.
Balances Change(const Balances& before, const Balances& after) {
    return {after.Gold - before.Gold, after.Diamond - before.Diamond, after.Energy - before.Energy, after.Ads - before.Ads};
}
// GoogleTest prints a failed comparison with this operator. It is found through the argument's
// type, so it has to stay in the same namespace as Balances.
std::ostream& operator<<(std::ostream& out, const Balances& b) {
    return out << "gold " << b.Gold << ", diamond " << b.Diamond << ", energy " << b.Energy << ", ads " << b.Ads;
}

class PackageTest : public ResourcesTest::ResourcesFixture {
protected:
    // The base runs first because the driver and the tweens are built on its _app. Init comes
    // after StartManagers, as it reads the bought packs from the player's data. The catalogue and
    // the inventory are static, so they are reset before a test fills them.
    void SetUp() override {
        ResourcesFixture::SetUp();
        Inventory::ItemCollection::ResetForTests();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(EquipmentTest::CATALOGUE, "test catalogue"));
        UIEquipmentController::InventoryItems.clear();
        Engine::Canvas::SetScreenSize({0, 0});
        _driver = std::make_unique<Engine::UiTestDriver>(*_app);
        Engine::Tweens::Install(*_app);
        StartManagers();
        UIPackageControl::Init();
        // AdjustResource adds to the balance, so the 5 diamonds already there become 200: enough
        // for a price of 20, too few for the 5000 of the short-balance test.
        VantorResourcesMN::AdjustResource(Vantor::Main::TypeResource::DIAMOND, 195);  // 200 diamonds
        VantorResourcesMN::AdjustResource(Vantor::Main::TypeResource::ADS, 3);
    }
    // The driver was built on *_app, so it goes before the base tears the app down. The inventory,
    // catalogue, panel templates and no-ads flag are static and would carry over into the next
    // test.
    void TearDown() override {
        _driver.reset();
        UIEquipmentController::InventoryItems.clear();
        Inventory::ItemCollection::ResetForTests();
        Core::UI::PanelTemplates::Clear();
        AdsMN::SetNoAds(false);
        ResourcesFixture::TearDown();
    }

    // The hub's pack buttons for these packs, on a canvas of their own.
    UIPackageControl* MakeControl(std::vector<PackShopData> packs) {
        auto table = std::make_shared<PackShopDataSO>();
        table->PackShopDatas = std::move(packs);
        UIPackageControl* control = nullptr;
        // Tests find this root by the name Hub to destroy it, so the name must stay. The control
        // is assigned inside the callback that fills the root.
        _app->GetRuntime().Instantiate("Hub", [&](Engine::Node& root) {
            root.AddBehaviour<Engine::Canvas>();
            control = PackageTemplates::CreateControl(root, {0, 200}, table);
        });
        _driver->Step(2);
        return control;
    }
    // Opens the pack's panel from its button and taps Buy.
    void BuyFromButton(const PackShopData& pack) {
        // The pack's id alone picks the button; what is sold comes from the table given to
        // MakeControl. A failed ASSERT leaves just this helper, so the calling test goes on with
        // its own checks.
        ASSERT_TRUE(_driver->Click("BtnPack" + pack.Id));
        _driver->Step(2);
        ASSERT_TRUE(_driver->Click("BtnBuy"));
        _driver->Step(2);
    }
    // The panel counts as open while a node named BtnBuy exists. With two panels open this does
    // not tell which one is left.
    bool PanelOpen() { return _driver->Find("BtnBuy") != nullptr; }
    // False both when there is no such button and when it is inactive, itself or through a parent.
    bool ButtonShown(const std::string& id) {
        Engine::Node* node = _driver->Find("BtnPack" + id);
        return node && node->ActiveInHierarchy();
    }
    std::vector<std::string> StoredBought() {
        // Reads the record from the sandbox's store and not the list held in memory, so a match
        // proves that the purchase was saved.
        auto records = _sandbox->Service->Store().GetUserData(Platform::Backend::BackendClient::Default().PlayerId(),
                                                               {UIPackageControl::KEY_ID_PACKAGES_BOUGHT}, false);
        // A player without the record has bought nothing. The check also keeps at() below from
        // throwing on a missing key.
        if (!records.count(UIPackageControl::KEY_ID_PACKAGES_BOUGHT)) return {};
        return Engine::Json::Value::parse(records.at(UIPackageControl::KEY_ID_PACKAGES_BOUGHT).Value)
            .get<std::vector<std::string>>();
    }
    static std::vector<std::string> InventoryIds() {
        std::vector<std::string> ids;
        // Keeps the order of the inventory, so comparing with a list checks the order of the
        // grants as well as the ids.
        for (const auto& item : UIEquipmentController::InventoryItems) ids.push_back(item.Id);
        return ids;
    }

    std::unique_ptr<Engine::UiTestDriver> _driver;
    LogCapture _logs;
};

}  // namespace

TEST_F(PackageTest, EachKindOfPackIsPaidAndGrantedInEntryOrder) {
    struct Case {
        const char* name;
        PackShopData pack;
        Balances change;
        std::vector<std::string> items;
        bool noAds;
        std::vector<std::string> lines;  // logged in this order
    };
    // The first case pays 20 diamonds and gains 50, a change of +30, and its equipment entry gives
    // one axe although its quantity is 9. The last case shows that an unknown item is logged and
    // skipped while the plate after it is still granted.
    const Case cases[] = {
        {"currencies and an item for diamonds",
         Pack("STARTER", TypePrice::Diamond, 20, true,
              {Entry(TypeItemSell::Gold, 1000), Entry(TypeItemSell::Diamond, 50), Entry(TypeItemSell::Equipment, 9, "axe")}),
         {1000, 30, 0, 0}, {"axe"}, false,
         {"GOLD coins fly", "DIAMOND coins fly"}},
        {"energy for gold", Pack("ENERGY", TypePrice::Gold, 50, true, {Entry(TypeItemSell::Energy, 20)}),
         {-50, 0, 20, 0}, {}, false, {"ENERGY coins fly"}},
        {"a rune for an ad credit", Pack("RUNE", TypePrice::Ads, 1, true, {Entry(TypeItemSell::Rune, 5, {}, "rune_fire")}),
         {0, 0, 0, -1}, {}, false, {"gain rune rune_fire at level 0"}},
        {"no ads for real money", Pack("NO_ADS", TypePrice::Usd, 2.99f, false, {Entry(TypeItemSell::NoAds)}),
         {0, 0, 0, 0}, {}, true, {"store purchase"}},
        {"two items, one unknown", Pack("ITEMS", TypePrice::Gold, 0, true,
                                        {Entry(TypeItemSell::Equipment, 1, "no_such_item"), Entry(TypeItemSell::Equipment, 1, "plate")}),
         {0, 0, 0, 0}, {"plate"}, false, {"item no_such_item is not granted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the inventory, the flag and the log are emptied first.
        // Otherwise an earlier case's item or log line could satisfy this one.
        UIEquipmentController::InventoryItems.clear();
        AdsMN::SetNoAds(false);
        _logs.Clear();
        MakeControl({c.pack});
        const Balances before = Now();
        BuyFromButton(c.pack);
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(Change(before, Now()), c.change);
        EXPECT_EQ(InventoryIds(), c.items);
        EXPECT_EQ(AdsMN::NoAds(), c.noAds);
        // Each search starts just past the previous match, which turns the list into an order
        // check: if "GOLD coins fly" is entry 4, "DIAMOND coins fly" must be entry 5 or later.
        size_t from = 0;
        const auto entries = _logs.Entries();
        for (const auto& line : c.lines) {
            auto found = std::find_if(entries.begin() + long(from), entries.end(),
                                      [&](const auto& e) { return e.Message.find(line) != std::string::npos; });
            // Stops the test here, because the next line would otherwise compute a position from
            // the end iterator.
            ASSERT_NE(found, entries.end()) << line;
            from = size_t(found - entries.begin()) + 1;
        }
        // The old hub has to be gone before the next case builds its own, or looking up Hub and
        // BtnBuy by name could meet the old nodes. The step lets the removal take place.
        _app->GetRuntime().Find("Hub")->Destroy();
        _driver->Step(1);
    }
}

TEST_F(PackageTest, AOneTimePackIsRecordedHiddenForGoodAndRefusedTheSecondTime) {
    const PackShopData once = Pack("STARTER", TypePrice::Diamond, 20, false, {Entry(TypeItemSell::Gold, 1000)});
    const PackShopData again = Pack("ENERGY", TypePrice::Gold, 10, true, {Entry(TypeItemSell::Energy, 5)});
    UIPackageControl* control = MakeControl({once, again});
    // Two panels of the same pack, both open before the first purchase.
    Engine::Ref<UIPackage> first(control->OpenPackage(once));
    // A Ref turns false once its object is destroyed, so the test can ask whether a panel has
    // closed without touching a dead pointer.
    Engine::Ref<UIPackage> second(control->OpenPackage(once));
    ASSERT_TRUE(first && second);
    _driver->Step(1);
    // Calls the control directly, since a click on BtnBuy could not choose between the two open
    // panels.
    control->OnBuy(*second.Get());
    _driver->Step(2);
    EXPECT_FALSE(second);
    EXPECT_FALSE(ButtonShown("STARTER"));
    // The record reaches the store some frames after the purchase, so this steps until it is
    // there.
    EXPECT_TRUE(StepUntil([&] { return StoredBought() == std::vector<std::string>{"STARTER"}; }));

    // Taken after the first purchase, so the refused one must leave it unchanged. It is used again
    // below for the two energy packs.
    const Balances before = Now();
    control->OnBuy(*first.Get());
    _driver->Step(2);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(_logs.Contains("Pack STARTER was bought before"));
    EXPECT_EQ(UIPackageControl::IdPackagesBought(), std::vector<std::string>{"STARTER"});
    // A refused purchase leaves its panel open. It is removed by hand so that the next click on
    // BtnBuy meets the energy pack's panel.
    first->GetNode().Destroy();
    _driver->Step(1);

    // A pack that can be bought again keeps its button and is not recorded.
    BuyFromButton(again);
    BuyFromButton(again);
    EXPECT_TRUE(ButtonShown("ENERGY"));
    // Two purchases at 10 gold for 5 energy each make -20 gold and +10 energy.
    EXPECT_EQ(Change(before, Now()), (Balances{-20, 0, 10, 0}));
    EXPECT_EQ(UIPackageControl::IdPackagesBought(), std::vector<std::string>{"STARTER"});

    // The next login reads the record again: the button stays hidden.
    _app->GetRuntime().Find("Hub")->Destroy();
    _driver->Step(1);
    // Init has to run before the new control is made, because the buttons are shown or hidden by
    // the list it loads.
    UIPackageControl::Init();
    MakeControl({once, again});
    EXPECT_FALSE(ButtonShown("STARTER"));
    EXPECT_TRUE(ButtonShown("ENERGY"));
}

TEST_F(PackageTest, TheNoAdsFlagFollowsTheRecordAtEachLogin) {
    struct Case {
        const char* name;
        std::vector<std::string> record;
        bool noAds;
    };
    const Case cases[] = {{"bought", {"STARTER", "NO_ADS"}, true},
                          {"not bought", {"STARTER"}, false},
                          {"nothing bought", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite value, so the check passes only if Init really writes the flag,
        // to false as well as to true.
        AdsMN::SetNoAds(!c.noAds);
        PlayFabMN::SetUserData(UIPackageControl::KEY_ID_PACKAGES_BOUGHT, c.record);
        UIPackageControl::Init();
        EXPECT_EQ(AdsMN::NoAds(), c.noAds);
        // The list is replaced and not added to: the last case ends empty although two cases
        // before it loaded ids.
        EXPECT_EQ(UIPackageControl::IdPackagesBought(), c.record);
    }
    // Buying the no-ads pack turns ads off at once.
    MakeControl({Pack("NO_ADS", TypePrice::Usd, 2.99f, false, {Entry(TypeItemSell::NoAds)})});
    // The entries are left out here because the button sells the pack from the control's table,
    // which holds the NoAds entry.
    BuyFromButton(Pack("NO_ADS", TypePrice::Usd, 2.99f, false, {}));
    EXPECT_TRUE(AdsMN::NoAds());
    // Init sets the flag from the record, as the cases above show, so it would fall back to false
    // here if the purchase had not been recorded.
    UIPackageControl::Init();
    EXPECT_TRUE(AdsMN::NoAds());
}

TEST_F(PackageTest, AShortBalanceShowsTheErrorLineAndGrantsNothing) {
    // A one-time pack, so the test also shows that a failed payment does not record it: the player
    // can still buy it later.
    const PackShopData pack = Pack("BIG", TypePrice::Diamond, 5000, false, {Entry(TypeItemSell::Gold, 1000)});
    UIPackageControl* control = MakeControl({pack});
    const Balances before = Now();
    BuyFromButton(pack);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(UIPackageControl::IdPackagesBought().empty());
    Engine::Text& error = *control->TxtError.Get();
    EXPECT_EQ(error.Content, UIPackageControl::TEXT_NOT_ENOUGH);
    EXPECT_GT(error.Color.a, 0.99f);  // opaque at once, two frames into its fade
    for (int i = 0; i < 50; ++i) _app->Step(0.1f);  // 5 s of the 10 s fade
    EXPECT_GT(error.Color.a, 0.0f);
    EXPECT_LT(error.Color.a, 1.0f);
    // Another 6 s make 11 s in all, past the end of the 10 s fade.
    for (int i = 0; i < 60; ++i) _app->Step(0.1f);
    EXPECT_FLOAT_EQ(error.Color.a, 0.0f);
}

TEST_F(PackageTest, APanelShowsItsPriceAndItsItemsForInformation) {
    struct Case {
        TypePrice typePrice;
        float price;
        const char* label;
    };
    const Case cases[] = {{TypePrice::Usd, 2.99f, "USD: $2.99"}, {TypePrice::Diamond, 120, "120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PackShopData pack = Pack("SHOWN", c.typePrice, c.price, true,
                                       {Entry(TypeItemSell::Gold, 5), Entry(TypeItemSell::Equipment, 1, "axe"),
                                        Entry(TypeItemSell::Equipment, 1, "plate")});
        UIPackageControl* control = MakeControl({pack});
        UIPackage* panel = control->OpenPackage(pack);
        ASSERT_TRUE(panel);
        _driver->Step(2);
        EXPECT_EQ(panel->TxtPrice->Content, c.label);
        // The panel has three slots and fills them with the equipment entries in order. The gold
        // entry takes no slot, so axe and plate land in 0 and 1 and slot 2 stays without an item.
        ASSERT_EQ(panel->UiItemEquipmentControls.size(), 3u);
        EXPECT_EQ(panel->UiItemEquipmentControls[0]->Item()->Id, "axe");
        EXPECT_EQ(panel->UiItemEquipmentControls[1]->Item()->Id, "plate");
        EXPECT_FALSE(panel->UiItemEquipmentControls[2]->Item());
        ASSERT_TRUE(_driver->Click("Slot1"));
        EXPECT_TRUE(panel->UiItemDetail->GetNode().ActiveSelf());
        _app->GetRuntime().Find("Hub")->Destroy();
        _driver->Step(1);
    }
    // A panel name without a template opens nothing.
    PackShopData lost = Pack("LOST", TypePrice::Gold, 1, true, {});
    // Replaces the name UIPackageLOST that Pack built. The control's table is empty as well, which
    // does not matter: OpenPackage works from the pack it is given.
    lost.NameResourcePanle = "NoSuchPanel";
    UIPackageControl* control = MakeControl({});
    EXPECT_EQ(control->OpenPackage(lost), nullptr);
    EXPECT_TRUE(_logs.Contains(Engine::LogLevel::Error, "no panel template NoSuchPanel"));
}

TEST(PackTable, TheShippedPacksLoadAndBadPacksAreRefusedByField) {
    auto shipped = Engine::Assets::Load<PackShopDataSO>(PackageTemplates::DATA_FILE);
    ASSERT_TRUE(shipped);
    const PackShopData* noAds = shipped->GetPackShopData("NO_ADS");
    ASSERT_TRUE(noAds);
    EXPECT_FALSE(noAds->CanBuyMultiTime);

    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"Id": "", "NameResourcePanle": "P"})", "PackShopDatas[0].Id: is empty"},
        {R"({"Id": "A"})", "PackShopDatas[0].NameResourcePanle: is empty"},
        {R"({"Id": "A", "NameResourcePanle": "P", "Price": -1})", "PackShopDatas[0].Price"},
        {R"({"Id": "A", "NameResourcePanle": "P", "Infos": [{"TypeItemSell": 2, "QuantitySell": 3}]})",
         "PackShopDatas[0].Infos[0].TypeItemSell: 2 is not a pack entry"},
        {R"({"Id": "A", "NameResourcePanle": "P", "Infos": [{"TypeItemSell": 0, "QuantitySell": 0}]})",
         "PackShopDatas[0].Infos[0].QuantitySell"},
        {R"({"Id": "A", "NameResourcePanle": "P", "Infos": [{"TypeItemSell": 7}]})", "PackShopDatas[0].Infos[0].EquipmentData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PackShopDataSO table;
        // The pack is wrapped as the single element of PackShopDatas, hence the index 0 in the
        // expected paths. Parsing accepts the bad values; it is Validate that reports them.
        Engine::Json::Value::parse(std::string(R"({"PackShopDatas": [)") + c.json + "]}").get_to(table);
        Engine::ValidationReport report("packs.json");
        Validate(table, report);
        ASSERT_FALSE(report.Ok());
        // Looks at the first error alone and for a part of its text, so a case should hold one
        // fault and may name just the field.
        EXPECT_NE(report.Errors().front().find(c.problem), std::string::npos) << report.Errors().front();
    }
}
