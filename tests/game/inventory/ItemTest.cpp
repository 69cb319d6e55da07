/*
 * Covers an inventory item as it is stored and as it is used: which fields go into its JSON, what
 * reading restores, and how Params finds the definition through the installed ItemCollection. JSON
 * is compared as exact text, so key order and spacing count as part of the format. Tests that
 * install a catalogue reset it at both ends, because it is shared static state.
 */
#include "game/inventory/data/Item.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/inventory/ItemCollection.h"

using Inventory::ItemCollection;
using Inventory::Data::Item;
using Inventory::Data::Modifier;
using Inventory::Enums::ItemModifier;

TEST(Item, NewItemJsonHasTheFourStoredKeysInOrder) {
    Item item("weapon_short_sword");
    // Set to true to show that this flag is left out of the JSON below.
    item.IsChoosingMerge = true;
    EXPECT_EQ(item.Count, 1);
    EXPECT_TRUE(std::regex_match(item.UniqueId, std::regex("^[0-9a-f]{32}$"))) << item.UniqueId;
    EXPECT_NE(Item("weapon_short_sword").UniqueId, item.UniqueId);
    EXPECT_EQ(Engine::Json::ToText(item), R"({"Id":"weapon_short_sword","UniqueId":")" + item.UniqueId +
                                              R"(","Modifier":null,"Count":1})");
}

TEST(Item, JsonRoundTripsExactly) {
    const char* texts[] = {
        R"({"Id":"ring_rare","UniqueId":"0123456789abcdef0123456789abcdef","Modifier":null,"Count":1})",
        R"({"Id":"boots_common","UniqueId":"ffffffffffffffffffffffffffffffff","Modifier":{"Id":3,"Level":2},"Count":4})",
    };
    for (const char* text : texts) {
        Item item;
        ASSERT_TRUE(Engine::Json::FromText(text, item));
        EXPECT_EQ(Engine::Json::ToText(item), text);
    }
    Item withModifier("x", Modifier(ItemModifier::Sharpened, 2), 4);
    Item back;
    ASSERT_TRUE(Engine::Json::FromText(Engine::Json::ToText(withModifier), back));
    ASSERT_TRUE(back.Modifier.has_value());
    EXPECT_EQ(*back.Modifier, Modifier(ItemModifier::Sharpened, 2));
    EXPECT_EQ(back.UniqueId, withModifier.UniqueId);
    EXPECT_EQ(back.Count, 4);
}

TEST(Item, MissingKeysStayEmptyAndUnknownOnesAreIgnored) {
    Item item;
    ASSERT_TRUE(Engine::Json::FromText(R"({"Id":"a","IsChoosingMerge":true,"Extra":1})", item));
    EXPECT_EQ(item.Id, "a");
    EXPECT_EQ(item.UniqueId, "");
    EXPECT_FALSE(item.Modifier.has_value());
    EXPECT_FALSE(item.IsChoosingMerge);
    // A missing Count reads as 0, not as the 1 that an item built from an id starts with.
    EXPECT_EQ(item.Count, 0);
}

TEST(Item, ParamsComeFromTheInstalledCatalogue) {
    ItemCollection::ResetForTests();
    // The item is made before any catalogue exists, so the later success shows that Params looks
    // up the catalogue when called, not at construction.
    Item item("helm");
    EXPECT_THROW(item.Params(), std::logic_error);

    auto catalogue = std::make_shared<ItemCollection>();
    catalogue->Items.resize(1);
    catalogue->Items[0].Id = "helm";
    catalogue->Items[0].Name = "Helm";
    ItemCollection::Init(catalogue);
    EXPECT_EQ(item.Params().Name, "Helm");
    ItemCollection::ResetForTests();
}
