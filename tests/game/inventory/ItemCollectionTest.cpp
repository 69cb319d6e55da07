/*
 * Checks the item catalogue in two ways: built by hand in memory to show how definitions, icons
 * and type icons are looked up, and read from JSON text to show what is accepted, parsed or
 * rejected. FromText returns a catalogue or null, and the rejected texts here must also log an
 * error saying where the trouble is. Another test loads the real catalogue and asks for an icon
 * and a type icon for each of its items. The last one covers the installed instance, which is
 * static state and so is reset before and after use.
 */
#include "game/inventory/ItemCollection.h"

#include <gtest/gtest.h>

#include <set>

using Inventory::IconRecord;
using Inventory::ItemCollection;
using Inventory::Data::Item;
using Inventory::Data::ItemParams;
using Inventory::Enums::ItemRarity;
using Inventory::Enums::ItemType;
using Inventory::Enums::PropertyId;

namespace {

ItemParams Definition(std::string id, ItemType type, std::string iconId = "") {
    ItemParams params;
    params.Id = std::move(id);
    params.Type = type;
    params.IconId = std::move(iconId);
    return params;
}

}  // namespace

TEST(ItemCollection, FindsTheOneDefinitionOfAnId) {
    ItemCollection catalogue;
    // Assigning Items directly bypasses the duplicate check that FromText makes, which is how two
    // "twin" entries get in. Ids are case-sensitive, so "sword" and "Sword" are separate items.
    catalogue.Items = {Definition("sword", ItemType::Weapon), Definition("Sword", ItemType::Shield),
                       Definition("twin", ItemType::Boots), Definition("twin", ItemType::Belt)};
    EXPECT_EQ(catalogue.GetItemParams(Item("sword")).Type, ItemType::Weapon);
    EXPECT_EQ(catalogue.GetItemParams(Item("Sword")).Type, ItemType::Shield);

    try {
        catalogue.GetItemParams(Item("axe"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Item params not found: axe");
    }
    // An ambiguous id throws just as an unknown one does; the first twin does not win.
    EXPECT_THROW(catalogue.GetItemParams(Item("twin")), std::runtime_error);

    ItemParams replacement = Definition("other", ItemType::Token);
    // The override answers even for "axe", which the table lacks. The written return type matters:
    // without it the lambda would return a copy instead of a reference to replacement.
    catalogue.GetItemParamsOverride = [&](const Item&) -> const ItemParams& { return replacement; };
    EXPECT_EQ(catalogue.GetItemParams(Item("axe")).Type, ItemType::Token);
}

TEST(ItemCollection, IconsAndTypeIcons) {
    ItemCollection catalogue;
    // Unlike item definitions, icon records may share an id, and the first in the list is used.
    catalogue.IconCollection = {{"i_sword", "first"}, {"i_sword", "second"}, {"i_boots", "boots"}};
    catalogue.Items = {Definition("sword", ItemType::Weapon, "i_sword"), Definition("plain", ItemType::Boots),
                       Definition("lost", ItemType::Boots, "i_lost")};
    catalogue.ItemTypes = {{ItemType::Weapon, "type_weapon"}};

    const IconRecord* icon = catalogue.GetItemIcon(Item("sword"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Sprite, "first");
    EXPECT_EQ(catalogue.GetItemIcon(Item("plain")), nullptr);

    // The capture starts here so that the warning checked below belongs to the lookup of "lost",
    // whose icon id matches no record.
    Engine::LogCapture log;
    EXPECT_EQ(catalogue.GetItemIcon(Item("lost")), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Icon not found: i_lost"));

    EXPECT_EQ(catalogue.GetIconType(Item("sword")), "type_weapon");
    // "plain" is of type Boots and ItemTypes only lists Weapon. A missing type icon throws,
    // whereas a missing item icon gives null.
    EXPECT_THROW(catalogue.GetIconType(Item("plain")), std::out_of_range);
}

TEST(ItemCollection, ReadsACatalogueAndParsesItsProperties) {
    // Enum values are written in two ways: as member names where they are map keys ("Weapon",
    // "Damage"), and as numbers inside an item (Rarity 5 is Legendary).
    auto catalogue = ItemCollection::FromText(R"({
        "DefaultItemSlot": 12, "StartItemDatas": ["a"],
        "ItemTypes": {"Weapon": "type_weapon"}, "PropertySprites": {"Damage": "p_damage"},
        "IconCollection": [{"Id": "i_a", "Sprite": "s_a"}],
        "Items": [{"Id": "a", "Rarity": 5, "Type": 6, "IconId": "i_a",
                   "Properties": [{"Id": 1, "Value": "5-9/Fire/2"}, {"Id": 7, "Value": "10%"}]}]})");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->DefaultItemSlot, 12);
    EXPECT_EQ(catalogue->PropertySprites.at(PropertyId::Damage), "p_damage");
    const ItemParams& a = catalogue->GetItemParams(Item("a"));
    EXPECT_EQ(a.Rarity, ItemRarity::Legendary);
    ASSERT_EQ(a.Properties.size(), 2u);
    // FromText has already parsed the value texts, with no ParseValue call here: "5-9/Fire/2"
    // gives Max 9 and Duration 2, and "10%" sets the percentage flag.
    EXPECT_EQ(a.Properties[0].Max, 9);
    EXPECT_EQ(a.Properties[0].Duration, 2);
    EXPECT_TRUE(a.Properties[1].Percentage);
    EXPECT_EQ(catalogue->GetItemIcon(Item("a"))->Sprite, "s_a");
}

TEST(ItemCollection, BadCataloguesAreRejectedWithTheirPlace) {
    // Each pair holds a text and a fragment its error must contain. Indexes count from 0, so the
    // bad second item is reported as Items[1] "b".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Items": [{"Id": "a"}, {"Id": "b", "Properties": [{"Id": 1, "Value": "5/Flame"}]}]})",
         R"(Items[1] "b")"},
        {R"({"Items": [{"Id": "a"}, {"Id": "a"}]})", "used twice"},
        {R"({"Items": [{"Name": "no id"}]})", "has no Id"},
        {R"({"ItemTypes": {"Sword": "x"}})", R"("Sword" is not a member name)"},
        {R"({"Items": [{"Id": "a"}], "StartItemDatas": ["b"]})", R"("b" is no item)"},
        {R"({"Items": [{"Id": "a", "Type": "Weapon"}]})", R"(Items[0] "a")"},
        {R"({"Items": [{"Id": "a", "Rarity": 99}]})", R"(Items[0] "a": Rarity: 99 is not a member)"},
        {R"({"Items": [{"Id": "a", "Type": -1}]})", "Type: -1 is not a member"},
        {R"({"Items": [{"Id": "a", "Tags": [1, 40]}]})", "Tags: 40 is not a member"},
        {R"({"Items": [)", "invalid JSON"},
        {R"({"Items": [{"Id": "a", "Properties": [{"Id": 99, "Value": "5"}]}]})",
         R"(Items[0] "a": Properties[0].Id: 99 is not a member)"},
        {R"({"Items": [{"Id": "a", "Properties": [{"Id": 1, "Value": "20-5"}]}]})",
         R"(Properties[0].Value: the range "20-5" runs backwards)"},
        {R"({"Items": [{"Id": "a", "Properties": [{"Id": 1, "Value": "abc"}]}]})",
         R"(Properties[0].Value: the amount "abc" is not an integer, a percentage or a range)"},
        {R"({"Items": [{"Id": "a", "Properties": [{"Id": 1, "Value": "1-99999999999"}]}]})",
         R"(range end "99999999999" is not an integer)"},
        {R"({"Items": [{"Id": "a", "Price": -5}]})", R"(Items[0] "a": Price: must not be negative, got -5)"},
        {R"({"Items": [{"Id": "a", "Level": -1}]})", R"(Items[0] "a": Level: must not be negative, got -1)"},
        {R"({"Items": [{"Id": "a", "Price": 12.5}]})", R"(Items[0] "a": Price: expects a whole number, got 12.5)"},
    };
    for (const auto& [text, place] : cases) {
        SCOPED_TRACE(text);
        // A fresh capture for each case keeps an earlier error from satisfying a later check.
        Engine::LogCapture log;
        EXPECT_EQ(ItemCollection::FromText(text), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, place));
    }
}

TEST(ItemCollection, ShippedCatalogueCoversTheTypesAndRarities) {
    auto catalogue = ItemCollection::Load();
    ASSERT_NE(catalogue, nullptr);
    std::set<ItemType> types;
    std::set<ItemRarity> rarities;
    for (const ItemParams& params : catalogue->Items) {
        types.insert(params.Type);
        rarities.insert(params.Rarity);
        EXPECT_NE(catalogue->GetItemIcon(Item(params.Id)), nullptr) << params.Id;
        EXPECT_NO_THROW(catalogue->GetIconType(Item(params.Id))) << params.Id;
    }
    EXPECT_EQ(types.size(), Inventory::Enums::Count<ItemType>() - 1);  // every type but Undefined
    // The count alone would also match if Undefined were used and some real type were missing, so
    // both checks are needed.
    EXPECT_FALSE(types.contains(ItemType::Undefined));
    EXPECT_EQ(rarities.size(), Inventory::Enums::Count<ItemRarity>());
    EXPECT_FALSE(catalogue->StartItemDatas.empty());
    EXPECT_GT(catalogue->DefaultItemSlot, 0);
}

TEST(ItemCollection, InitInstallsTheFirstCatalogueOnly) {
    ItemCollection::ResetForTests();
    auto first = std::make_shared<ItemCollection>();
    ItemCollection::Init(first);
    // The second Init is ignored without an error, and Instance still returns the very object
    // installed first.
    ItemCollection::Init(std::make_shared<ItemCollection>());
    EXPECT_EQ(ItemCollection::Instance(), first);
    ItemCollection::ResetForTests();
}
