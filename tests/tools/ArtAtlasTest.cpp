/*
 * Checks the generated art atlases both in memory and as the build wrote them: cell geometry and
 * names, manifest JSON, PNG header, and a few pixel properties such as mirroring and seamless
 * tiling. The tests share one set of atlases, built on first use, and look things up by name,
 * where null means the atlas or cell is missing. Expected names are spelled out here, so a rename
 * in the generator fails a test instead of passing along with it. Most tests read only the shared
 * set; the last three also build a second set, read the build's output folder, or try a write
 * under the temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/ArtCatalog.h"

namespace {

using Tools::Art::Atlas;
using Tools::Art::Cell;

// Drawing the atlases happens once per process, on the first call. The vector is const and lives
// until exit, so the pointers that Find and FindCell return into it stay valid across tests.
const std::vector<Atlas>& AllAtlases() {
    static const std::vector<Atlas> atlases = Tools::Art::BuildAllAtlases();
    return atlases;
}

// Exact, case-sensitive match by linear search; null when no atlas has the name, so callers assert
// before they dereference.
const Atlas* Find(const std::string& name) {
    for (const Atlas& a : AllAtlases()) {
        if (a.Name == name) return &a;
    }
    return nullptr;
}

// The result points into the atlas's own Cells and must not outlive that atlas. Null is an
// ordinary answer as well: the monster test counts frames upwards until it gets one.
const Cell* FindCell(const Atlas& atlas, const std::string& name) {
    for (const Cell& c : atlas.Cells) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

// Expects a cell inside the texture, since the pixel index is not range-checked.
int OpaquePixels(const Atlas& atlas, const Cell& c) {
    int count = 0;
    for (int y = c.Y; y < c.Y + c.H; ++y) {
        for (int x = c.X; x < c.X + c.W; ++x) {
            // Pixels are RGBA bytes in rows without padding, and + 3 picks alpha. In an atlas 100
            // wide, x 5 and y 2 give (2 * 100 + 5) * 4 + 3 = 823. An alpha of exactly 32 does not
            // count, so a very faint haze is not taken for art.
            if (atlas.Pixels[static_cast<std::size_t>((y * atlas.Width + x) * 4 + 3)] > 32) ++count;
        }
    }
    return count;
}

// A file that cannot be opened gives an empty vector, not an error; callers notice when the parse
// or the comparison fails.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names data assets refer to, written out here independently of the generator.
const std::vector<std::string> MONSTER_KINDS = {"slime", "bat",       "skeleton",   "spider", "mushroom",
                                                "ghost", "boss_ogre", "boss_demon", "golem",  "pet_spirit"};
// Each entry needs an "item_" cell in the icons atlas, "Undefined" included. Changing the list
// means changing the count of 24 checked in the icon test.
const std::vector<std::string> ITEM_TYPES = {
    "Undefined", "Currency", "Loot",      "Material",  "Supply",  "Recipe", "Weapon",   "Shield",
    "Armor",     "Helmet",   "Pauldrons", "Bracers",   "Gloves",  "Vest",   "Belt",     "Leggings",
    "Boots",     "Jewelry",  "Backpack",  "Container", "Booster", "Coupon", "Fragment", "Token"};
// Each entry needs a "skill_" cell with exactly this spelling; the icon test also pins the count
// at 22.
const std::vector<std::string> SKILLS = {"SkillMultiDirectionArrow",
                                         "SkillLightningBig",
                                         "SkillLightningRandom",
                                         "SkillMultiShotHorizontal",
                                         "SkillIncreaseDistanceLootDrop",
                                         "SkillIncreaseGoldBonus",
                                         "SkillSummonPet",
                                         "SkillIncreaseHp",
                                         "SkillIncreaseAttackDame",
                                         "SkillIncreaseAttackSpeed",
                                         "SkillIncreaseMoveSpeed",
                                         "SkillDivide",
                                         "SkillIronBastion",
                                         "SkillPrison",
                                         "SkillKillDrive",
                                         "SkillFireOrb",
                                         "SkillFrostOrb",
                                         "SkillDanceOfBlade",
                                         "SkillSummonGolem",
                                         "SkillPoisonZone",
                                         "SkillReactiveBlock",
                                         "SkillManaConversion"};
// Each rarity needs two pieces in the "ui" atlas, a "frame_" and a "slot_" cell.
const std::vector<std::string> RARITIES = {"Common", "Uncommon", "Rare", "Epic", "Mythic", "Legendary"};
// A theme appears in two places: as a "map_" icon and as a "tiles_" atlas of its own.
const std::vector<std::string> THEMES = {"forest", "desert", "snow"};

}  // namespace

// The bounds and buffer size checked here are what the unchecked pixel indexing in the other tests
// relies on.
TEST(ArtAtlasTest, CellsLieInsideTheirTextureWithoutOverlapAndNamesAreUnique) {
    // Without this an empty catalog would pass, because the loops below would have nothing to
    // check.
    ASSERT_FALSE(AllAtlases().empty());
    std::set<std::string> atlasNames;
    for (const Atlas& atlas : AllAtlases()) {
        SCOPED_TRACE(atlas.Name);
        EXPECT_TRUE(atlasNames.insert(atlas.Name).second) << "atlas name used twice";
        ASSERT_EQ(atlas.Pixels.size(), static_cast<std::size_t>(atlas.Width) * atlas.Height * 4);
        EXPECT_LE(atlas.Width, 4096);
        EXPECT_LE(atlas.Height, 4096);
        ASSERT_FALSE(atlas.Cells.empty());
        std::set<std::string> cellNames;
        for (std::size_t i = 0; i < atlas.Cells.size(); ++i) {
            const Cell& a = atlas.Cells[i];
            EXPECT_TRUE(cellNames.insert(a.Name).second) << a.Name << " used twice";
            EXPECT_GT(a.W, 0);
            EXPECT_GT(a.H, 0);
            EXPECT_TRUE(a.X >= 0 && a.Y >= 0 && a.X + a.W <= atlas.Width && a.Y + a.H <= atlas.Height)
                << a.Name << " lies outside the texture";
            // Starting at i + 1 compares each pair once and never a cell with itself.
            for (std::size_t j = i + 1; j < atlas.Cells.size(); ++j) {
                const Cell& b = atlas.Cells[j];
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis. Touching is allowed: a cell at X 0 with W 64 and one at X 64 pass,
                // since 0 + 64 <= 64.
                bool apart = a.X + a.W <= b.X || b.X + b.W <= a.X || a.Y + a.H <= b.Y || b.Y + b.H <= a.Y;
                EXPECT_TRUE(apart) << a.Name << " overlaps " << b.Name;
            }
        }
    }
}

// A single pixel above the alpha threshold is enough; this catches cells that were reserved but
// never drawn.
TEST(ArtAtlasTest, EveryCellHasVisibleArt) {
    for (const Atlas& atlas : AllAtlases()) {
        for (const Cell& c : atlas.Cells) {
            EXPECT_GT(OpaquePixels(atlas, c), 0) << atlas.Name << "/" << c.Name << " is blank";
        }
    }
}

TEST(ArtAtlasTest, ManifestHasTheAgreedFormat) {
    for (const Atlas& atlas : AllAtlases()) {
        SCOPED_TRACE(atlas.Name);
        auto json = nlohmann::json::parse(atlas.Manifest());
        ASSERT_TRUE(json.is_object());
        // Exactly these four keys: an additional one fails too, so a format change has to be made
        // here as well.
        EXPECT_EQ(json.size(), 4u);
        EXPECT_EQ(json["texture"], atlas.Name + ".png");
        EXPECT_EQ(json["width"], atlas.Width);
        EXPECT_EQ(json["height"], atlas.Height);
        ASSERT_TRUE(json["cells"].is_object());
        // Checked before the lookups below, because operator[] on a missing name inserts a null
        // entry and would change the size.
        ASSERT_EQ(json["cells"].size(), atlas.Cells.size());
        for (const Cell& c : atlas.Cells) {
            // A name missing from the manifest yields null, which the array check then reports
            // with the cell's name.
            auto rect = json["cells"][c.Name];
            ASSERT_TRUE(rect.is_array() && rect.size() == 4) << c.Name;
            // The order is X, Y, width, height; swapping the pairs would still give four numbers,
            // so the values are compared in place.
            EXPECT_EQ(rect, nlohmann::json({c.X, c.Y, c.W, c.H})) << c.Name;
        }
    }
}

TEST(ArtAtlasTest, PngHeaderMatchesTheAtlasSize) {
    for (const Atlas& atlas : AllAtlases()) {
        std::vector<std::uint8_t> png = atlas.EncodePng();
        // 33 bytes are the 8-byte signature plus the complete IHDR chunk: 4 length, 4 type, 13
        // data and 4 checksum. Stopping here on a shorter result keeps the fixed offsets below in
        // range.
        ASSERT_GT(png.size(), 33u) << atlas.Name;
        const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, png.begin())) << atlas.Name;
        // PNG stores integers with the high byte first: the bytes 0, 0, 4, 0 read as 4 << 8 =
        // 1024.
        auto be32 = [&](std::size_t at) {
            return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
        };
        // The width follows the signature, chunk length and chunk type, 8 + 4 + 4 = 16, and the
        // height comes 4 bytes later.
        EXPECT_EQ(be32(16), atlas.Width) << atlas.Name;
        EXPECT_EQ(be32(20), atlas.Height) << atlas.Name;
        // Byte 25 is the colour type, after the two sizes and the bit depth; 6 means colour with
        // alpha.
        EXPECT_EQ(png[25], 6) << atlas.Name << " is not RGBA";
    }
}

TEST(ArtAtlasTest, MonsterAtlasesHaveEveryActionWithSameSizeFrames) {
    for (const std::string& kind : MONSTER_KINDS) {
        SCOPED_TRACE(kind);
        const Atlas* atlas = Find("monsters_" + kind);
        ASSERT_NE(atlas, nullptr);
        // The first cell sets the square frame size that the rest of the atlas must match.
        const Cell& first = atlas->Cells.front();
        EXPECT_GE(first.W, 64);
        EXPECT_EQ(first.W, first.H);
        std::size_t frames = 0;
        for (const char* action : {"idle", "walk", "attack", "dead"}) {
            // Frames are counted from 0 until a number is missing, so a gap ends the count:
            // idle_0, idle_1, idle_3 gives 2 and fails the minimum of 3.
            int count = 0;
            while (FindCell(*atlas, std::string(action) + "_" + std::to_string(count))) ++count;
            EXPECT_GE(count, 3) << action;
            frames += static_cast<std::size_t>(count);
        }
        // The four counts must add up to the whole atlas, which exposes a misspelt action or a
        // frame stranded behind a gap.
        EXPECT_EQ(frames, atlas->Cells.size()) << "cells outside the action numbering";
        for (const Cell& c : atlas->Cells) {
            EXPECT_EQ(c.W, first.W) << c.Name;
            EXPECT_EQ(c.H, first.H) << c.Name;
        }
    }
}

TEST(ArtAtlasTest, IconAtlasNamesEveryItemTypeSkillResourceTabAndRarityPiece) {
    const Atlas* icons = Find("icons");
    ASSERT_NE(icons, nullptr);
    std::vector<std::string> expected;
    for (const auto& t : ITEM_TYPES) expected.push_back("item_" + t);
    for (const auto& s : SKILLS) expected.push_back("skill_" + s);
    for (const char* r : {"EXP", "LEVEL", "GOLD", "DIAMOND", "ENERGY", "ADS"})
        expected.push_back(std::string("resource_") + r);
    for (const char* t : {"Main", "Shop", "Equipment", "Rune", "Leaderboard"})
        expected.push_back(std::string("tab_") + t);
    for (const auto& m : THEMES) expected.push_back("map_" + m);
    // Only the two ends of the numbered runes are looked up, not those between.
    for (const char* r : {"rune_0", "rune_7", "rune_mystery", "lock", "close"}) expected.emplace_back(r);
    // EXPECT rather than ASSERT, so one run lists all the missing names.
    for (const std::string& name : expected) EXPECT_NE(FindCell(*icons, name), nullptr) << name;
    // The two counts guard the lists in this file: an entry dropped by mistake would otherwise
    // just go unchecked.
    EXPECT_EQ(ITEM_TYPES.size(), 24u);
    EXPECT_EQ(SKILLS.size(), 22u);

    const Atlas* ui = Find("ui");
    ASSERT_NE(ui, nullptr);
    for (const auto& r : RARITIES) {
        EXPECT_NE(FindCell(*ui, "frame_" + r), nullptr) << r;
        EXPECT_NE(FindCell(*ui, "slot_" + r), nullptr) << r;
    }
    for (const char* name : {"panel", "button_green", "bar_back", "bar_hp", "bar_exp", "joystick_base",
                             "joystick_knob", "tab_bar", "tab_selected", "dot"}) {
        EXPECT_NE(FindCell(*ui, name), nullptr) << name;
    }
}

// Fixes the cell order as well as the names, so a glyph can be picked by number alone.
TEST(ArtAtlasTest, GlyphIndexPicksTheCellInOneUniformRow) {
    const Atlas* glyphs = Find("glyphs_damage");
    ASSERT_NE(glyphs, nullptr);
    std::vector<std::string> names;
    for (int d = 0; d < 10; ++d) names.push_back("digit_" + std::to_string(d));
    names.push_back("block");
    names.push_back("critical");
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(glyphs->Cells.size(), names.size());
    int w = glyphs->Cells[0].W;
    // Twelve cells: ten digits, then block and critical.
    EXPECT_EQ(glyphs->Width, w * 12);
    EXPECT_EQ(glyphs->Height, glyphs->Cells[0].H);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Cell& c = glyphs->Cells[i];
        EXPECT_EQ(c.Name, names[i]);
        // Cell i starts at i * w, so digit_3 is at 3 * w, block at 10 * w and critical at 11 * w.
        EXPECT_EQ(c.X, static_cast<int>(i) * w) << c.Name;
        EXPECT_EQ(c.Y, 0) << c.Name;
        EXPECT_EQ(c.W, w) << c.Name;
    }
    // The glyph's edge pixels stay clear so neighbours never bleed into each other.
    for (const Cell& c : glyphs->Cells) {
        // Reads the alpha of each glyph's left column, which leaves a clear pixel between it and
        // the glyph before. The row needs no c.Y because the cells sit at Y 0.
        for (int y = 0; y < c.H; ++y) {
            EXPECT_EQ(glyphs->Pixels[static_cast<std::size_t>((y * glyphs->Width + c.X) * 4 + 3)], 0)
                << c.Name;
        }
    }
}

TEST(ArtAtlasTest, HeroRigHasEveryLayerInFourDirectionsAtOneSize) {
    const Atlas* hero = Find("hero");
    ASSERT_NE(hero, nullptr);
    // The number is how many variants a layer has, numbered from 0. Two layers with 1 and thirteen
    // with 3 make 41 variants, or 164 cells in four directions.
    const std::map<std::string, int> layers = {
        {"body", 1},  {"head", 1},   {"hair", 3},      {"weapon", 3},  {"shield", 3},
        {"armor", 3}, {"helmet", 3}, {"pauldrons", 3}, {"bracers", 3}, {"gloves", 3},
        {"vest", 3},  {"belt", 3},   {"leggings", 3},  {"boots", 3},   {"backpack", 3}};
    // One size for all these cells lets layers of the same direction be laid over each other
    // without offsets.
    const Cell& first = hero->Cells.front();
    for (const auto& [layer, variants] : layers) {
        for (int v = 0; v < variants; ++v) {
            for (const char* dir : {"down", "up", "left", "right"}) {
                std::string name = layer + "_" + std::to_string(v) + "_" + dir;
                const Cell* c = FindCell(*hero, name);
                ASSERT_NE(c, nullptr) << name;
                EXPECT_EQ(c->W, first.W) << name;
                EXPECT_EQ(c->H, first.H) << name;
            }
        }
    }
}

// Samples one weapon variant and compares alpha only, so it is the outline that must mirror, not
// the colours.
TEST(ArtAtlasTest, HeroRightFacingIsTheMirrorOfLeftFacing) {
    const Atlas* hero = Find("hero");
    ASSERT_NE(hero, nullptr);
    const Cell* left = FindCell(*hero, "weapon_1_left");
    const Cell* right = FindCell(*hero, "weapon_1_right");
    ASSERT_TRUE(left && right);
    int mismatches = 0;
    for (int y = 0; y < left->H; ++y) {
        for (int x = 0; x < left->W; ++x) {
            auto at = [&](const Cell& c, int px) {
                return hero->Pixels[static_cast<std::size_t>(((c.Y + y) * hero->Width + c.X + px) * 4 + 3)];
            };
            // Column x on the left answers to W - 1 - x on the right: in a cell 64 wide, 0 pairs
            // with 63. Differences are counted so that a broken mirror gives one failure instead
            // of one per pixel.
            if (at(*left, x) != at(*right, left->W - 1 - x)) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// For several numbered series only chosen members are looked up, such as gold_0 and gold_5, so a
// gap between them does not fail here.
TEST(ArtAtlasTest, CoinsEffectsAndTilesAreNamed) {
    const Atlas* coins = Find("coins");
    ASSERT_NE(coins, nullptr);
    for (const char* name : {"gold_0", "gold_5", "exp_0", "exp_5"})
        EXPECT_NE(FindCell(*coins, name), nullptr) << name;
    const Atlas* effects = Find("effects");
    ASSERT_NE(effects, nullptr);
    for (const char* name :
         {"arrow_hero",      "arrow_monster",      "aura_monster_0", "aura_pet_0",     "pet_summon_0",
          "lightning_big_0", "lightning_random_0", "orb_fire_0",     "orb_frost_0",    "blade",
          "prison",          "gravestone",         "iron_bastion",   "reactive_block", "zone_poison_0",
          "effect_poison",   "effect_slow",        "effect_bleed",   "effect_heal",    "effect_regeneration",
          "pickup_heal",     "pickup_skill",       "pickup_attack",  "pickup_effect",  "hit_0",
          "shadow"}) {
        EXPECT_NE(FindCell(*effects, name), nullptr) << name;
    }
    for (const std::string& theme : THEMES) {
        const Atlas* tiles = Find("tiles_" + theme);
        ASSERT_NE(tiles, nullptr) << theme;
        for (const char* name : {"ground_0", "ground_3", "deco_0", "deco_3", "wall_boss_0", "wall_boss_1"}) {
            EXPECT_NE(FindCell(*tiles, name), nullptr) << theme << "/" << name;
        }
    }
}

TEST(ArtAtlasTest, GroundTilesJoinWithoutSeams) {
    for (const std::string& theme : THEMES) {
        const Atlas* tiles = Find("tiles_" + theme);
        ASSERT_NE(tiles, nullptr);
        for (const char* a : {"ground_0", "ground_1", "ground_2", "ground_3"}) {
            const Cell* c = FindCell(*tiles, a);
            ASSERT_NE(c, nullptr);
            // Takes coordinates relative to the tile; channels 0 to 2 are colour and 3 is alpha.
            auto pixel = [&](int x, int y, int ch) {
                return static_cast<int>(
                    tiles->Pixels[static_cast<std::size_t>(((c->Y + y) * tiles->Width + c->X + x) * 4 + ch)]);
            };
            // The step across the wrap, in each direction, is about as large as the largest step between two
            // neighbouring columns (rows) inside the tile: scattered details may sit on the edge, a seam in
            // the ground colour shows along all of it.
            auto columnStep = [&](int x0, int x1) {
                long sum = 0;
                for (int y = 0; y < c->H; ++y) {
                    for (int ch = 0; ch < 3; ++ch) sum += std::abs(pixel(x1, y, ch) - pixel(x0, y, ch));
                }
                return sum;
            };
            auto rowStep = [&](int y0, int y1) {
                long sum = 0;
                for (int x = 0; x < c->W; ++x) {
                    for (int ch = 0; ch < 3; ++ch) sum += std::abs(pixel(x, y1, ch) - pixel(x, y0, ch));
                }
                return sum;
            };
            long widestColumn = 0, widestRow = 0;
            // Starts at 1 so that only steps inside the tile set the yardstick; the wrap from last
            // to first is measured apart.
            for (int i = 1; i < c->W; ++i) widestColumn = std::max(widestColumn, columnStep(i - 1, i));
            for (int i = 1; i < c->H; ++i) widestRow = std::max(widestRow, rowStep(i - 1, i));
            // Allows half as much again as the widest inner step: 200 inside permits 300 across
            // the wrap. In a perfectly flat tile the widest step is 0, so the wrap must be 0 too.
            EXPECT_LE(columnStep(c->W - 1, 0), widestColumn * 3 / 2) << theme << "/" << a;
            EXPECT_LE(rowStep(c->H - 1, 0), widestRow * 3 / 2) << theme << "/" << a;
            for (int y = 0; y < c->H; ++y)
                EXPECT_EQ(pixel(0, y, 3), 255) << theme << "/" << a << " has a hole";
        }
    }
}

TEST(ArtAtlasTest, GenerationIsDeterministic) {
    // Calls the generator directly, past the cached set, so that two separate runs are compared.
    // Unseeded randomness or state left over from the first run would show up as a difference.
    std::vector<Atlas> again = Tools::Art::BuildAllAtlases();
    ASSERT_EQ(again.size(), AllAtlases().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].Manifest(), AllAtlases()[i].Manifest()) << again[i].Name;
        // A plain == inside EXPECT_TRUE keeps raw pixel bytes out of the failure message.
        EXPECT_TRUE(again[i].Pixels == AllAtlases()[i].Pixels) << again[i].Name;
        EXPECT_TRUE(again[i].EncodePng() == AllAtlases()[i].EncodePng()) << again[i].Name;
    }
}

// Depends on the art having been generated into VANTOR_GENERATED_DIR beforehand; after a change to
// the generator it fails until that output is written again.
TEST(ArtAtlasTest, BuildWroteTheCurrentAtlasesAndTheIndex) {
    std::filesystem::path folder = std::filesystem::path(VANTOR_GENERATED_DIR) / "art";
    // With exceptions turned off, a missing or broken index comes back as a discarded value, and
    // the check below can name the folder.
    auto index = nlohmann::json::parse(ReadFile(folder / "index.json"), nullptr, false);
    ASSERT_FALSE(index.is_discarded()) << "no index.json in " << folder;
    ASSERT_EQ(index["atlases"].size(), AllAtlases().size());
    for (std::size_t i = 0; i < AllAtlases().size(); ++i) {
        const Atlas& atlas = AllAtlases()[i];
        // Index entries are matched by position, so the index must keep the order in which
        // BuildAllAtlases returns the atlases.
        const auto& entry = index["atlases"][i];
        EXPECT_EQ(entry["name"], atlas.Name);
        EXPECT_EQ(entry["texture"], atlas.TextureFile());
        EXPECT_EQ(entry["manifest"], atlas.ManifestFile());
        std::vector<std::uint8_t> manifest = ReadFile(folder / atlas.ManifestFile());
        EXPECT_EQ(std::string(manifest.begin(), manifest.end()), atlas.Manifest())
            << atlas.Name << " is stale";
        // Compares encoded bytes, not decoded pixels, which works only while encoding the same
        // atlas gives the same bytes each time.
        EXPECT_TRUE(ReadFile(folder / atlas.TextureFile()) == atlas.EncodePng()) << atlas.Name << " is stale";
    }
}

TEST(ArtAtlasTest, WritingIntoAnUnwritableFolderReportsFailure) {
    // A plain file where a folder is expected; unique per process so parallel runs do not meet.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantor_art_not_a_folder_" + std::to_string(::getpid()));
    // Process ids are reused, so a file left by an earlier run that was cut short may still be
    // there.
    std::filesystem::remove_all(file);
    { std::ofstream(file) << "x"; }
    std::vector<Atlas> one = {AllAtlases().front()};
    // No folder can be created beneath a plain file, whatever the user's rights; a read-only
    // folder would not stop a test run as root.
    EXPECT_FALSE(Tools::Art::WriteAtlases(one, file / "inside"));
    std::filesystem::remove_all(file);
}
