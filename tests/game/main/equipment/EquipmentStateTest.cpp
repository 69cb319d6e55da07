// The equipment state: the starting items, equip and unequip through the backend with both records changing
// together, the summed properties, the random grants and the show-on-hero flags.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/rig/CharacterRig.h"
#include "tests/game/main/equipment/EquipmentFixture.h"
#include "tests/support/MissionTable.h"

using namespace EquipmentTest;
using Engine::LogCapture;
using Engine::LogLevel;
using Inventory::Data::Property;
using Inventory::Enums::ItemRarity;
using Inventory::Enums::ItemType;
using Inventory::Enums::PropertyId;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EquipmentStateTest : public EquipmentFixture {};

}  // namespace

TEST_F(EquipmentStateTest, ANewPlayerWearsTheStartingItemsOnceAndTheyAreStoredAtOnce) {
    // The state is loaded from the player's data, so the login has to be complete first.
    LogIn();
    UIEquipmentController::InitState();
    EXPECT_EQ(Ids(UIEquipmentController::EquipmentItems), (std::vector<std::string>{"sword", "cap"}));
    EXPECT_TRUE(UIEquipmentController::InventoryItems.empty());
    EXPECT_TRUE(UIEquipmentController::ShowEquipmentItems.empty());
    // Looks at the backend's copy: the items must arrive there without equipping or any other
    // action.
    ASSERT_TRUE(StepUntil([&] { return IsStored(UIEquipmentController::KEY_EQUIPMENT_ITEMS); }));
    const auto first = StoredItems(UIEquipmentController::KEY_EQUIPMENT_ITEMS);
    ASSERT_EQ(first.size(), 2u);
    // The stored record carries the same unique id as the item in memory, so it is the same item
    // and not a second one made from the same definition.
    EXPECT_EQ(first[0].UniqueId, UIEquipmentController::EquipmentItems[0].UniqueId);
    EXPECT_EQ(first[0].Count, 1);
    // Two items made in one grant must still be told apart by their ids.
    EXPECT_NE(first[0].UniqueId, first[1].UniqueId);
    // The totals are ready: sword damage, the cap's flat and percentage health kept apart.
    ASSERT_EQ(UIEquipmentController::EquipmentProperties.size(), 3u);

    // The next login loads what is stored and grants nothing again.
    UIEquipmentController::EquipmentItems.clear();
    // The list in memory was emptied, so what appears now comes from the stored record. A fresh
    // grant would bring new unique ids, which the last check would notice.
    UIEquipmentController::InitState();
    ASSERT_EQ(UIEquipmentController::EquipmentItems.size(), 2u);
    EXPECT_EQ(UIEquipmentController::EquipmentItems[1].UniqueId, first[1].UniqueId);
}

TEST_F(EquipmentStateTest, EquipSwapsByTypeAndUnEquipReturnsTheItemBothStoredInOneWrite) {
    LogIn();
    UIEquipmentController::InitState();
    // Gained in this order, the helmet is at index 0 of the inventory and the axe at index 1.
    UIEquipmentController::GainInventoryItems({Item("helm_b"), Item("axe")});
    // Both are copies, because the calls below change the lists they come from; the cap is needed
    // again after it has left the worn list.
    const Item cap = UIEquipmentController::EquipmentItems[1];
    const Item helm = UIEquipmentController::InventoryItems[0];

    UIEquipmentController::Equip(helm);  // the cap goes to the end of the inventory
    // The cap is taken out and the helmet goes to the end, which here happens to be the same
    // place. With an axe for the sword, the next test gets cap, axe.
    EXPECT_EQ(Ids(UIEquipmentController::EquipmentItems), (std::vector<std::string>{"sword", "helm_b"}));
    EXPECT_EQ(Ids(UIEquipmentController::InventoryItems), (std::vector<std::string>{"axe", "cap"}));
    // Compares both stored records with memory in one condition, ids and order included, so the
    // wait ends only when the two have both caught up.
    auto storedMatches = [&] {
        return Ids(StoredItems(UIEquipmentController::KEY_EQUIPMENT_ITEMS)) == Ids(UIEquipmentController::EquipmentItems) &&
               Ids(StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS)) == Ids(UIEquipmentController::InventoryItems);
    };
    ASSERT_TRUE(StepUntil(storedMatches));

    // The item is handed over straight from the list it is about to leave.
    UIEquipmentController::UnEquip(UIEquipmentController::EquipmentItems[1]);
    EXPECT_EQ(Ids(UIEquipmentController::EquipmentItems), (std::vector<std::string>{"sword"}));
    EXPECT_EQ(Ids(UIEquipmentController::InventoryItems), (std::vector<std::string>{"axe", "cap", "helm_b"}));
    ASSERT_TRUE(StepUntil(storedMatches));

    // Items that are not where the call expects them are refused, so nothing is duplicated.
    LogCapture log;
    // The sword is worn and so not in the inventory to be equipped from. The cap, in the next
    // call, lies in the inventory and so cannot be taken off.
    UIEquipmentController::Equip(UIEquipmentController::EquipmentItems[0]);
    UIEquipmentController::UnEquip(cap);
    // One error for each refused call.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Sword, axe, cap and helmet: still four items over the two lists.
    EXPECT_EQ(UIEquipmentController::EquipmentItems.size() + UIEquipmentController::InventoryItems.size(), 4u);
}

TEST_F(EquipmentStateTest, AWriteLostBetweenTheTwoRecordsLeavesTheStoredItemsConsistent) {
    LogIn();
    UIEquipmentController::InitState();
    UIEquipmentController::GainInventoryItems({Item("axe")});
    // The gain's write must have landed before the fault is armed, or the fault would hit that
    // write and not the equip's.
    ASSERT_TRUE(StepUntil([&] { return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() == 1; }));
    // A multiset keeps repeated ids, so an item stored twice shows up just as a lost one does.
    const auto before = UniqueIds(UIEquipmentController::EquipmentItems, UIEquipmentController::InventoryItems);

    // The equip's write is lost (the game goes down before it lands): the backend keeps the old state,
    // every item in exactly one record.
    Service->Faults().FailNext("UpdateUserData", 1, "connection lost");
    // Set up before the equip, so that the error of the failed write is caught.
    LogCapture log;
    UIEquipmentController::Equip(UIEquipmentController::InventoryItems[0]);
    // The logged error marks the moment when the write has failed. Memory has the new state by
    // then, while the records read below still hold the old one.
    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Error, "connection lost"); }));
    auto equipped = StoredItems(UIEquipmentController::KEY_EQUIPMENT_ITEMS);
    auto inventory = StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS);
    EXPECT_EQ(UniqueIds(equipped, inventory), before);
    // The sword is still the stored weapon. Had just one of the records been written, the axe or
    // the sword would be missing or doubled.
    EXPECT_EQ(Ids(equipped), (std::vector<std::string>{"sword", "cap"}));

    // The resend brings both records to the new state together.
    ASSERT_TRUE(StepGameTimeUntil([&] { return Ids(StoredItems(UIEquipmentController::KEY_EQUIPMENT_ITEMS)) ==
                                       std::vector<std::string>{"cap", "axe"}; }));
    // After the swap the same ids must be spread over the two records again, none lost and none
    // doubled.
    EXPECT_EQ(UniqueIds(StoredItems(UIEquipmentController::KEY_EQUIPMENT_ITEMS),
                        StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS)),
              before);
}

TEST_F(EquipmentStateTest, SumPropertiesMergesPerStatAndKind) {
    // The percent sign in the text is what sets a property's kind; the values are kept small so
    // the sums are easy to follow.
    const Property damage(PropertyId::Damage, "10"), damageMore(PropertyId::Damage, "5");
    const Property hpFlat(PropertyId::HealthMax, "20"), hpPercent(PropertyId::HealthMax, "10%");
    const Property hpPercentMore(PropertyId::HealthMax, "5%");
    struct Case {
        std::vector<std::vector<Property>> Lists;
        std::vector<std::tuple<PropertyId, bool, int>> Expected;  // in order of first appearance
    };
    // No lists give no totals. The third case mixes the stats: flat health stays 20, damage is 10
    // + 5 = 15 across two lists, and percentage health is 10 + 5 = 15 within one list. Health
    // appears twice in the result because flat and percentage are never added together.
    const Case cases[] = {
        {{}, {}},
        {{{damage}, {damageMore}}, {{PropertyId::Damage, false, 15}}},
        {{{hpFlat, damage}, {hpPercent, hpPercentMore, damageMore}},
         {{PropertyId::HealthMax, false, 20}, {PropertyId::Damage, false, 15}, {PropertyId::HealthMax, true, 15}}},
    };
    for (const Case& c : cases) {
        auto sum = UIEquipmentController::SumProperties(c.Lists);
        ASSERT_EQ(sum.size(), c.Expected.size());
        // Checked by position, so the order of first appearance counts as part of the result.
        for (size_t i = 0; i < sum.size(); ++i) {
            EXPECT_EQ(sum[i].Id, std::get<0>(c.Expected[i]));
            EXPECT_EQ(sum[i].Percentage, std::get<1>(c.Expected[i]));
            EXPECT_EQ(sum[i].ValueInt, std::get<2>(c.Expected[i]));
        }
    }
    // Damage takes part in two cases, so a sum written into its source would also have spoiled the
    // later one.
    EXPECT_EQ(damage.ValueInt, 10);  // the sources stay as they were
}

TEST_F(EquipmentStateTest, TheWeightedRollFollowsTheRatesWithASeededStream) {
    LogIn();
    // A fixed seed makes the 4000 draws the same on every run, so the share checked below cannot
    // fail by chance now and then. It is set after the login, so nothing drawn before can shift
    // the sequence.
    Engine::Random::InitState(1234);
    const int draws = 4000;
    auto items = UIEquipmentController::AddRandomInventoryItems(
        draws, {{ItemRarity::Common, 70.0f}, {ItemRarity::Epic, 0.0f}, {ItemRarity::Rare, 30.0f}});
    ASSERT_EQ(items.size(), size_t(draws));
    int common = 0, rare = 0;
    // Collects the different rare ids, to see whether the pick within a rarity reaches every
    // definition.
    std::set<std::string> rareIds;
    for (const Item& item : items) {
        if (item.Params().Rarity == ItemRarity::Common) ++common;
        // The comma puts both the insert and the count under the one if.
        if (item.Params().Rarity == ItemRarity::Rare) rareIds.insert(item.Id), ++rare;
    }
    // An item of another rarity would be counted in neither number and leave the sum short. The
    // catalogue has no epic item, and with a rate of zero that is no reason to refuse the roll.
    EXPECT_EQ(common + rare, draws);  // a zero rate never comes up
    // The rates add up to 100, so 70 means a share of 0.7. Over 4000 draws the standard deviation
    // is about 0.007, which makes 0.03 roughly four of them.
    EXPECT_NEAR(double(common) / draws, 0.7, 0.03);
    EXPECT_EQ(rareIds, (std::set<std::string>{"axe", "helm_a", "helm_b"}));  // every rare definition is picked
    // The inventory takes far more than the 20 default cells, which pad the view and do not limit
    // what is held.
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), size_t(draws));
}

TEST_F(EquipmentStateTest, ARollThatCannotGiveAnItemIsRefusedAndGrantsNothing) {
    LogIn();
    using Rates = UIEquipmentController::DropRates;
    // In order: no rates at all, a total of zero, a rarity that could be drawn but has no item, a
    // negative rate, and a rate that is not a number. The third is refused although mythic would
    // come up just once in 51 draws on average.
    const Rates refused[] = {
        {},
        {{ItemRarity::Common, 0.0f}},
        {{ItemRarity::Common, 50.0f}, {ItemRarity::Mythic, 1.0f}},  // no mythic definition
        {{ItemRarity::Common, -1.0f}, {ItemRarity::Rare, 5.0f}},
        {{ItemRarity::Common, std::numeric_limits<float>::quiet_NaN()}},
    };
    for (const Rates& rates : refused) {
        // A new capture for each case, so that an earlier case's message cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(UIEquipmentController::IsValidDropRates(rates));
        // A refusal is for the whole request: none of the three items is given, even where some
        // rates alone would be fine.
        EXPECT_TRUE(UIEquipmentController::AddRandomInventoryItems(3, rates).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Equipment: the random items are refused"));
    }
    EXPECT_TRUE(UIEquipmentController::InventoryItems.empty());
    // The key is missing altogether, so a refused roll does not even write an empty list.
    EXPECT_FALSE(PlayFabMN::Data().UserData.count(UIEquipmentController::KEY_INVENTORY_ITEMS));
    // Mythic has no item here either, but a rate of zero means it is never drawn, so the rates are
    // valid.
    EXPECT_TRUE(UIEquipmentController::IsValidDropRates({{ItemRarity::Mythic, 0.0f}, {ItemRarity::Legendary, 1.0f}}));
}

TEST_F(EquipmentStateTest, TheCountGrantGivesDistinctDefinitionsUpToWhatTheCatalogueHas) {
    LogIn();
    using Vantor::Missions::TypeMission;
    // Four missions listen, among them one for mythic items, which must stay without progress
    // because none is granted.
    TestSupport::MissionTable missions{TypeMission::CollectItems, TypeMission::CollectLegendaryItems,
                                       TypeMission::CollectCommonItems, TypeMission::CollectMythicItems};
    LogCapture log;
    // Seven items are asked for and three given: the catalogue has one legendary, no mythic and
    // two common definitions. A shortfall reduces the grant and does not refuse it, unlike the
    // weighted roll.
    auto items = UIEquipmentController::AddRandomInventoryItems(
        UIEquipmentController::ItemMysteries{{ItemRarity::Legendary, 3}, {ItemRarity::Mythic, 2}, {ItemRarity::Common, 2}});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Id, "plate");
    // Sword and cap come in random order, so the test checks that they differ and not which comes
    // first.
    EXPECT_NE(items[1].Id, items[2].Id);
    EXPECT_EQ(items[1].Params().Rarity, ItemRarity::Common);
    // The returned list and the inventory hold the same items in the same order.
    EXPECT_EQ(Ids(UIEquipmentController::InventoryItems), Ids(items));
    // The missions hear the total and each rarity granted, in order of first appearance; the dot goes up.
    EXPECT_EQ(missions.Progress(), (std::vector<std::pair<std::string, int>>{
                            {"CollectItems", 3}, {"CollectLegendaryItems", 1}, {"CollectCommonItems", 2}}));
    EXPECT_TRUE(Vantor::Notification::NotificationMN::IsActive(Vantor::Notification::TypeNotification::NewEquipment));
    ASSERT_TRUE(StepUntil([&] { return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() == 3; }));

    // The first and last items go and the middle one must stay, so removing by a position that has
    // shifted would be noticed.
    UIEquipmentController::DestroyInventoryItems({items[0], items[2]});
    EXPECT_EQ(Ids(UIEquipmentController::InventoryItems), (std::vector<std::string>{items[1].Id}));
    ASSERT_TRUE(StepUntil([&] { return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() == 1; }));
}

TEST_F(EquipmentStateTest, HiddenTypesKeepTheirStatsButAreNotDrawnAndUnknownStoredItemsAreLeftOut) {
    LogIn();
    Item helm("helm_b"), sword("sword"), gone("withdrawn");
    // The unknown id sits between two known ones, so the helmet after it must still be loaded.
    // Writing the record before the state is loaded also keeps the starting items out.
    PlayFabMN::SetUserData(UIEquipmentController::KEY_EQUIPMENT_ITEMS, std::vector<Item>{sword, gone, helm});
    // One entry names a real type and one does not; the second must be dropped without losing the
    // first.
    PlayFabMN::SetUserData(UIEquipmentController::KEY_SHOW_EQUIPMENT_ITEMS,
                           Engine::Json::Value{{"Helmet", false}, {"Nope", true}});
    LogCapture log;
    UIEquipmentController::InitState();
    EXPECT_EQ(Ids(UIEquipmentController::EquipmentItems), (std::vector<std::string>{"sword", "helm_b"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Item params not found: withdrawn"));
    // Just the helmet's entry is left. Types without an entry are not filled in.
    EXPECT_EQ(UIEquipmentController::ShowEquipmentItems, (std::map<ItemType, bool>{{ItemType::Helmet, false}}));
    ASSERT_EQ(UIEquipmentController::EquipmentProperties.size(), 2u);  // the hidden helmet still counts
    // Totals follow the worn order: the sword's damage first, then the helmet's 40 health.
    EXPECT_EQ(UIEquipmentController::EquipmentProperties[1].ValueInt, 40);

    // A bare rig is enough here, as the equipment is applied to it without any screen.
    auto* rig = App->GetRuntime().CreateNode("Rig")->AddBehaviour<Platform::Rig::CharacterRig>();
    UIEquipmentController::LoadEquipmentItems(*rig);
    using Platform::Rig::RigLayer;
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), Platform::Rig::RigAppearance::EMPTY);
    // The weapon has no entry in the show flags and is drawn: a missing entry means shown.
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Weapon), Platform::Rig::CharacterRig::LookOfKey(RigLayer::Weapon, "sword"));
    // The call is given a type and a flag but no rig, so the rig is dressed again by the load that
    // follows.
    UIEquipmentController::SetShowEquipmentItems(ItemType::Helmet, true);
    UIEquipmentController::LoadEquipmentItems(*rig);
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), Platform::Rig::CharacterRig::LookOfKey(RigLayer::Helmet, "helm_b"));
    // The record is written from the loaded flags, so the unknown name that was stored before is
    // gone.
    EXPECT_EQ(PlayFabMN::GetJsonUserData(UIEquipmentController::KEY_SHOW_EQUIPMENT_ITEMS), R"({"Helmet":true})");
}
