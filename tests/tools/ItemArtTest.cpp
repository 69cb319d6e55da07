#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tools/artgen/ArtCatalog.h"

namespace {

using Tools::Art::Atlas;
using Tools::Art::Cell;

// Every sprite name the item data gives an item or an item type, plus the slot's placeholders.
std::set<std::string> ItemDataSpriteNames() {
    std::ifstream in(std::filesystem::path(VANTOR_DATA_DIR) / "items.json");
    auto data = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> names = {"icon_mystery", "type_mystery"};
    if (data.is_discarded()) return names;
    for (const auto& record : data["IconCollection"]) names.insert(record["Sprite"].get<std::string>());
    for (const auto& [type, sprite] : data["ItemTypes"].items()) names.insert(sprite.get<std::string>());
    return names;
}

std::vector<std::uint8_t> CellPixels(const Atlas& atlas, const Cell& c) {
    std::vector<std::uint8_t> pixels;
    for (int y = c.Y; y < c.Y + c.H; ++y) {
        auto row = atlas.Pixels.begin() + (y * atlas.Width + c.X) * 4;
        pixels.insert(pixels.end(), row, row + c.W * 4);
    }
    return pixels;
}

// Each name is a cell of the "icons" atlas, and no two of them share a picture.
void ExpectDistinctIconCells(const std::set<std::string>& names) {
    std::vector<Atlas> atlases = Tools::Art::BuildAllAtlases();
    auto icons = std::find_if(atlases.begin(), atlases.end(), [](const Atlas& a) { return a.Name == "icons"; });
    ASSERT_NE(icons, atlases.end());
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const std::string& name : names) {
        auto cell = std::find_if(icons->Cells.begin(), icons->Cells.end(),
                                 [&](const Cell& c) { return c.Name == name; });
        if (cell == icons->Cells.end()) {
            ADD_FAILURE() << name << " has no icon";
            continue;
        }
        auto [it, fresh] = seen.emplace(CellPixels(*icons, *cell), name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    }
}

}  // namespace

// The equipment screen draws item and type icons as cells of the "icons" atlas: each name the data uses
// is there, and no two items share a picture, so items of one type are told apart.
TEST(ItemArtTest, EveryItemAndTypeSpriteOfTheItemDataIsADistinctIconCell) {
    std::set<std::string> names = ItemDataSpriteNames();
    ASSERT_GT(names.size(), 60u) << "items.json unreadable or nearly empty";
    ExpectDistinctIconCells(names);
}

// The shop shows each offer's picture from the same atlas: chests, energy and every pile are there and
// tell apart.
TEST(ItemArtTest, EveryOfferPictureOfTheShopDataIsADistinctIconCell) {
    std::ifstream in(std::filesystem::path(VANTOR_DATA_DIR) / "shop.json");
    auto data = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(data.is_discarded()) << "shop.json unreadable";
    std::set<std::string> names;
    for (const auto& offer : data["ItemShopsData"]) {
        const std::string icon = offer["Info"].value("Icon", "");
        if (!icon.empty()) names.insert(icon);
    }
    ASSERT_GE(names.size(), 9u);
    ExpectDistinctIconCells(names);
}
