// The shipped battle tables load and validate; broken copies of them are refused with exact messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/monster/MonsterAtlas.h"
#include "game/gameplay/monster/MonsterDataSO.h"
#include "game/gameplay/pickup/PickupDataSO.h"
#include "game/gameplay/player/PlayerData.h"
#include "game/gameplay/skill/SkillDataSO.h"

using namespace Engine;
using Vantor::GamePlay::ActionState;
using Vantor::GamePlay::PrefabTemplatesSO;
using Vantor::GamePlay::TypePrefab;
using Vantor::Map::MapDataSO;
using Vantor::Monster::MonsterAtlas;
using Vantor::Monster::MonsterDataSO;
using Vantor::Pickup::PickupDataSO;
using Vantor::Player::PlayerData;

namespace {

// Used both to load every table and to copy the files for the broken-data tests. A name added here
// also needs a branch in LoadErrors.
const char* TABLES[] = {"monsters", "pickups", "maps", "hero", "templates", "skills"};

// Points the data folder somewhere for the life of the object.
class DataDirScope {
public:
    // Takes a copy of the old value before setenv, because the pointer from getenv may not survive
    // the change. The variable belongs to the whole process, so whatever loads tables during the
    // scope reads from this folder.
    explicit DataDirScope(const std::filesystem::path& dir) {
        if (const char* old = std::getenv("VANTOR_DATA_DIR")) _previous = old;
        setenv("VANTOR_DATA_DIR", dir.c_str(), 1);
        // Without this, tables cached from the earlier folder would be handed out again and the
        // new folder would never be read.
        Assets::ClearCache();
    }
    ~DataDirScope() {
        if (_previous.empty())
            unsetenv("VANTOR_DATA_DIR");
        else
            setenv("VANTOR_DATA_DIR", _previous.c_str(), 1);
        // Drops the tables of this folder as well, so a broken copy can't reach a later test
        // through the cache.
        Assets::ClearCache();
    }

private:
    // Empty if the variable was unset or set to nothing; both are restored as unset.
    std::string _previous;
};

// Loads one table by its file name and returns the errors of its report. The branches are needed
// because each table has a type of its own, which Load takes as a template argument. Warnings are
// not part of the result.
std::vector<std::string> LoadErrors(const std::string& table) {
    ValidationReport report;
    bool loaded = false;
    if (table == "monsters")
        loaded = Assets::Load<MonsterDataSO>(table, report) != nullptr;
    else if (table == "pickups")
        loaded = Assets::Load<PickupDataSO>(table, report) != nullptr;
    else if (table == "maps")
        loaded = Assets::Load<MapDataSO>(table, report) != nullptr;
    else if (table == "hero")
        loaded = Assets::Load<PlayerData>(table, report) != nullptr;
    else if (table == "templates")
        loaded = Assets::Load<PrefabTemplatesSO>(table, report) != nullptr;
    else if (table == "skills")
        loaded = Assets::Load<Vantor::Skill::SkillDataSO>(table, report) != nullptr;
    // Checked on every load: a table comes back exactly when its report holds no error, so neither
    // a refused table with a clean report nor a loaded one with errors goes unnoticed.
    EXPECT_EQ(loaded, report.Ok()) << table;
    return report.Errors();
}

}  // namespace

TEST(ShippedData, EveryTableLoadsAndValidates) {
    // The folder is set explicitly, so a value of the variable from the caller's environment can't
    // send the test to other tables.
    DataDirScope scope(VANTOR_DATA_DIR);
    for (const char* table : TABLES) EXPECT_EQ(LoadErrors(table), std::vector<std::string>{}) << table;

    auto monsters = Assets::Load<MonsterDataSO>("monsters");
    auto maps = Assets::Load<MapDataSO>("maps");
    auto pickups = Assets::Load<PickupDataSO>("pickups");
    ASSERT_TRUE(monsters && maps && pickups);

    // The content the first matches need.
    int bosses = 0;
    // Bosses are counted apart, as the minimum below is for ordinary monsters: six for the waves
    // plus the golem and the pet make eight.
    for (const auto& m : monsters->MonstersData) bosses += m.IsBoss ? 1 : 0;
    EXPECT_GE(monsters->MonstersData.size() - static_cast<size_t>(bosses), 6u + 2u);  // waves, golem, pet
    EXPECT_GE(bosses, 2);
    // An index of 0 or more means the monster was found in the table.
    EXPECT_GE(monsters->GetIndexGolemData(), 0);
    EXPECT_GE(monsters->IndexOf("pet_spirit"), 0);
    ASSERT_EQ(maps->MapDatas.size(), 3u);
    for (const auto& map : maps->MapDatas) {
        SCOPED_TRACE(map.Name);
        EXPECT_GE(map.MapStageEnemiesData.size(), 4u);
        EXPECT_LE(map.MapStageEnemiesData.size(), 6u);
        int bigWaves = 0;
        for (const auto& row : map.MapStageEnemiesData) {
            EXPECT_GE(row.TotalTime, 10.0f);
            EXPECT_LE(row.TotalTime, 30.0f);
            bigWaves += row.IsBigWave ? 1 : 0;
        }
        EXPECT_EQ(bigWaves, 1);
        ASSERT_EQ(map.MapStageBossesData.size(), 1u);
        // Stages count from zero, so the boss belongs to the last one: a map with 5 stages has its
        // boss at stage 4.
        EXPECT_EQ(map.MapStageBossesData[0].StageAppear,
                  static_cast<int>(map.MapStageEnemiesData.size()) - 1);
        // The JSON names the monster by its id; loading has turned that into an index, which must
        // lead to an entry marked as a boss.
        EXPECT_TRUE(monsters->GetMonsterData(map.MapStageBossesData[0].MonsterIndex).IsBoss);
        EXPECT_EQ(map.StagePerPickup, 2.0f);
        // A set, because several pickups of a map may hold the same kind. Over all its pickups,
        // each map must offer exactly four different kinds.
        std::set<int> kinds;
        for (int index : map.PickupIndexes) {
            for (const auto& content : pickups->GetPickupData(index).Pickups)
                kinds.insert(int(content.Kind()));
        }
        EXPECT_EQ(kinds.size(), 4u);
    }
}

// Guards against frames that fall back to a shared or whole-texture rectangle: the atlas manifest
// must exist, and the rectangles must be separate cells within the texture.
TEST(ShippedData, MonsterFramesComeFromTheGeneratedAtlases) {
    DataDirScope scope(VANTOR_DATA_DIR);
    auto monsters = Assets::Load<MonsterDataSO>("monsters");
    ASSERT_NE(monsters, nullptr);
    for (const auto& m : monsters->MonstersData) {
        SCOPED_TRACE(m.Id);
        ASSERT_TRUE(std::filesystem::exists(MonsterAtlas::ManifestPath(m.AnimationTexture2D)));
        // Two frames on the same cell would fall together in this set and leave it smaller than
        // the list of frames.
        std::set<std::tuple<float, float>> corners;
        for (const auto& rect : m.AnimationUVRects) {
            EXPECT_GT(rect.ScaleX, 0.0f);
            EXPECT_LT(rect.ScaleX, 1.0f);  // a cell, not the whole texture
            EXPECT_GE(rect.OffsetX, 0.0f);
            EXPECT_LE(rect.OffsetY + rect.ScaleY, 1.0f);
            corners.insert({rect.OffsetX, rect.OffsetY});
        }
        EXPECT_EQ(corners.size(), m.AnimationUVRects.size());  // every frame its own cell
        // The first frame of walking and of standing must differ, or the lookup by action state
        // would be leading to the same cells.
        EXPECT_NE(m.GetUVRect(ActionState::Walk, 0), m.GetUVRect(ActionState::Idle, 0));
    }
}

namespace {

// A copy of the shipped tables in a temporary folder, with one file changed.
class BrokenDataTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vantor_data_" + std::to_string(::getpid()));

    // Starts from an empty folder and copies all the tables, as some refer to others: maps name
    // monsters and pickups. The loops below call this again for each case, so it has to work on a
    // folder that already exists.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* table : TABLES)
            std::filesystem::copy_file(
                std::filesystem::path(VANTOR_DATA_DIR) / (std::string(table) + ".json"),
                dir / (std::string(table) + ".json"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Reads a table's JSON, lets the caller change it and writes it back over the copy. It must
    // run before the table is loaded, since a loaded table stays in the cache until a DataDirScope
    // begins or ends.
    void Patch(const std::string& table, const std::function<void(Json::Value&)>& change) {
        auto path = dir / (table + ".json");
        std::ifstream in(path);
        Json::Value value = Json::Value::parse(in);
        // Closed before the same file is opened again for writing.
        in.close();
        change(value);
        // The temporary stream is destroyed at the end of this statement, so the whole text is on
        // disk before Patch returns.
        std::ofstream(path) << value.dump(2);
    }
};

using P = Json::Value::json_pointer;

// One change to one file and what loading must then say. Table and Load differ when the fault lies
// in a table that the loaded one refers to.
struct BrokenCase {
    const char* Table;  // the file changed
    std::function<void(Json::Value&)> Change;
    const char* Load;  // the table loaded
    // The whole list in its order, so one message too many fails as well. In the test for odd but
    // legal values this holds the expected warnings.
    std::vector<std::string> Errors;
    const char* AlsoLogged = nullptr;  // a problem of a table the loaded one refers to
};

}  // namespace

// Each case changes one spot and expects one message, which names the file, the path to the field
// with indexes from zero, and the offending value. Where monsters breaks and maps is loaded, the
// maps report says only that the monster table did not load; the cause is found in the log.
TEST_F(BrokenDataTest, BadValuesAndReferencesAreRefusedWithTheirFileAndField) {
    // Some values sit just past a limit. Dead starting at 16 runs its four frames over cells 16 to
    // 19 of 18. A Walk count of 9 stops at the first cell the atlas lacks. 1e39 is beyond what a
    // float can hold. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the range
    // has to be checked before the conversion. 2e9 still fits an int and is refused by the limit
    // of 256 frames instead.
    const BrokenCase cases[] = {
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/MapStageEnemiesData/1/MonstersData/0")] = "dragon"; },
         "maps",
         {"maps.json: MapDatas[0].MapStageEnemiesData[1].MonstersData[0]: no monster \"dragon\" in "
          "monsters"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/1/MapStageBossesData/0/MonsterData")] = "nobody"; },
         "maps",
         {"maps.json: MapDatas[1].MapStageBossesData[0].MonsterData: no monster \"nobody\" in monsters"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/PickupsData/0")] = "gem"; },
         "maps",
         {"maps.json: MapDatas[0].PickupsData[0]: no pickup \"gem\" in pickups"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/2/StagePerPickup")] = -1; },
         "maps",
         {"maps.json: MapDatas[2].StagePerPickup: must be 0 or more, got -1"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/MapStageEnemiesData/0/TotalTime")] = -5; },
         "maps",
         {"maps.json: MapDatas[0].MapStageEnemiesData[0].TotalTime: must be 0 or more seconds, got -5"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/MapStageBossesData/0/StageAppear")] = 9; },
         "maps",
         {"maps.json: MapDatas[0].MapStageBossesData[0].StageAppear: stage 9 is not one of the map's 5 "
          "stages"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/ObjectWallEachCell")] = 0; },
         "maps",
         {"maps.json: MapDatas[0].ObjectWallEachCell: gives no wall piece on a side of 9 x 14"}},
        {"maps",
         [](auto& j) { j["MapDatas"] = Json::Value::array(); },
         "maps",
         {"maps.json: MapDatas: is empty; the game needs at least one map"}},
        {"maps",
         [](auto& j) { j["MapDatas"] = 3; },
         "maps",
         {"maps.json: MapDatas: expects an array, got number"}},
        {"monsters",
         [](auto& j) { j["GolemData"] = "titan"; },
         "maps",
         {"maps.json: MonsterTable: table \"monsters\" did not load"},
         "monsters.json: GolemData: no monster \"titan\" in MonstersData"},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/1/Id")] = "slime"; },
         "monsters",
         {"monsters.json: MonstersData[1].Id: \"slime\" is used by an earlier entry"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts")].erase("Dead"); },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: has no Dead entry"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/2/AnimationIndexes/Dead")] = 16; },
         "monsters",
         {"monsters.json: MonstersData[2].AnimationIndexes: Dead frames 16..19 run past the 18 atlas cells"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts/Walk")] = 9; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: atlas monsters_slime has no cell \"walk_6\""}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts/Run")] = 2; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: unknown action state \"Run\""}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/3/Status/Hp")] = 0; },
         "monsters",
         {"monsters.json: MonstersData[3].Status.Hp: must be above 0, got 0"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationFrameDuration")] = 0; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationFrameDuration: must be above 0, got 0"}},
        {"pickups",
         [](auto& j) { j[P("/PickupDatas/0/TypePrefab")] = 12; },
         "pickups",
         {"pickups.json: PickupDatas[0].TypePrefab: 12 is not a template key"}},
        {"pickups",
         [](auto& j) { j[P("/PickupDatas/1/Pickups/0/Kind")] = 9; },
         "pickups",
         {"pickups.json: PickupDatas[1].Pickups[0]: unknown pickup kind 9"}},
        {"pickups",
         [](auto& j) { j[P("/PickupDatas/2/Pickups/0/Property/Id")] = 6; },
         "pickups",
         {"pickups.json: PickupDatas[2].Pickups[0].Property.Id: 6 is not a battle stat"}},
        {"pickups",
         [](auto& j) { j[P("/PickupDatas/0/Pickups/0/Value")] = 0; },
         "pickups",
         {"pickups.json: PickupDatas[0].Pickups[0].Value: must be above 0, got 0"}},
        {"hero",
         [](auto& j) { j["_baseExpUpgrade"] = 0; },
         "hero",
         {"hero.json: _baseExpUpgrade: must be at least 1, got 0"}},
        {"hero",
         [](auto& j) { j[P("/Status/AttackSpeed")] = 0; },
         "hero",
         {"hero.json: Status.AttackSpeed: must be above 0, got 0"}},
        {"templates",
         [](auto& j) { j["Templates"].erase("Gold"); },
         "templates",
         {"templates.json: Templates: no template for key Gold"}},
        {"templates",
         [](auto& j) { j[P("/Templates/Dragon")] = Json::Value::object(); },
         "templates",
         {"templates.json: Templates.Dragon: \"Dragon\" is not a template key"}},
        {"templates",
         [](auto& j) { j[P("/Templates/Empty/Components/0/Type")] = "Sparkle"; },
         "templates",
         {"templates.json: Templates.Empty.Components[0].Type: unknown component \"Sparkle\""}},
        {"templates",
         [](auto& j) { j[P("/Templates/Blade/Components/0/Position")] = {{"X", "far"}}; },
         "templates",
         {"templates.json: Templates.Blade.Components[0]: Position.X: expects a number, got string"}},
        {"templates",
         [](auto& j) { j[P("/Templates/Arrow/Sprite/Width")] = 0; },
         "templates",
         {"templates.json: Templates.Arrow.Sprite: size 0 x 20 must be above 0"}},
        // Numbers and counts the game cannot use, refused before anything is sized by them.
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/MapStageEnemiesData/0/MonstersData")] = Json::Value::array(); },
         "maps",
         {"maps.json: MapDatas[0].MapStageEnemiesData[0].MonstersData: is empty, but the stage has 12 enemies"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/EnergyPlay")] = 12.7; },
         "maps",
         {"maps.json: MapDatas[0].EnergyPlay: expects a whole number, got 12.7"}},
        {"maps",
         [](auto& j) { j[P("/MapDatas/0/SizeWallBoss/X")] = 1e39; },
         "maps",
         {"maps.json: MapDatas[0].SizeWallBoss.X: 1e+39 is out of range for a number here"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts/Walk")] = 700'000'000; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: Walk has 700000000 frames, at most 256"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts/Walk")] = 2e9; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: Walk has 2000000000 frames, at most 256"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationCounts/Walk")] = 4294967297; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationCounts: 4294967297 is out of range (-2147483648 to "
          "2147483647)"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/1/AnimationIndexes/Dead")] = 2'000'000'000; },
         "monsters",
         {"monsters.json: MonstersData[1].AnimationIndexes: Dead starts at 2000000000, past any atlas"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/0/AnimationTexture2D")] = "monsters_nothing"; },
         "monsters",
         {"monsters.json: MonstersData[0].AnimationTexture2D: atlas monsters_nothing does not exist in " +
          MonsterAtlas::ArtDir().string()}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/2/Role")] = 9; },
         "monsters",
         {"monsters.json: MonstersData[2].Role: 9 names no role"}},
        {"monsters",
         [](auto& j) { j[P("/MonstersData/3/Status/Damage")] = -5; },
         "monsters",
         {"monsters.json: MonstersData[3].Status.Damage: must not be negative, got -5"}},
        {"hero",
         [](auto& j) { j[P("/Status/Damage")] = -50; },
         "hero",
         {"hero.json: Status.Damage: must not be negative, got -50"}},
        {"hero",
         [](auto& j) { j[P("/Status/Defense")] = -100; },
         "hero",
         {"hero.json: Status.Defense: must not be negative, got -100"}},
        {"pickups",
         [](auto& j) { j[P("/PickupDatas/1/Pickups/0/Kind")] = 4294967297; },
         "pickups",
         {"pickups.json: PickupDatas[1].Pickups[0].Kind: 4294967297 is out of range (-2147483648 to "
          "2147483647)"}},
    };
    for (const auto& c : cases) {
        // Copies the shipped files anew, or the changes of earlier cases would pile up and add
        // their own errors.
        SetUp();
        Patch(c.Table, c.Change);
        // Made afresh in each round: the change of scope empties the cache, so the file just
        // patched is really read.
        DataDirScope scope(dir);
        // Has to exist before the load, as it is to catch the messages logged during it.
        LogCapture log;
        auto errors = LoadErrors(c.Load);
        EXPECT_EQ(errors, c.Errors) << c.Table << " -> " << c.Load;
        // The same text must reach the log as an error, not only the report the caller holds.
        for (const auto& e : c.Errors) EXPECT_TRUE(log.Contains(LogLevel::Error, e)) << e;
        if (c.AlsoLogged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.AlsoLogged)) << c.AlsoLogged;
        }
    }
}

// Values that make sense to a program but are probably a slip get a warning, and the table still
// loads. LoadErrors also checks that a table was returned.
TEST_F(BrokenDataTest, OddButLegalValuesLoadWithAWarning) {
    const BrokenCase cases[] = {
        {"hero", [](auto& j) { j[P("/Status/CriticalChance")] = 7; }, "hero",
         {"hero.json: Status.CriticalChance: is a fraction, usually 0 to 1, got 7"}},
        {"hero", [](auto& j) { j[P("/Status/RegenerationHp")] = -1; }, "hero",
         {"hero.json: Status.RegenerationHp: is negative (-1): the creature loses it over time"}},
        {"monsters", [](auto& j) { j[P("/MonstersData/0/StatusPercentIncreaseEachLevel/Hp")] = -0.5; }, "monsters",
         {"monsters.json: MonstersData[0].StatusPercentIncreaseEachLevel.Hp: is negative (-0.5): the stat shrinks "
          "with each level"}},
    };
    for (const auto& c : cases) {
        SetUp();
        Patch(c.Table, c.Change);
        DataDirScope scope(dir);
        LogCapture log;
        // An empty list shows that warnings do not count as errors.
        EXPECT_EQ(LoadErrors(c.Load), std::vector<std::string>{}) << c.Table;
        for (const auto& w : c.Errors) EXPECT_TRUE(log.Contains(LogLevel::Warning, w)) << w;
    }
}

TEST_F(BrokenDataTest, TheBattleDataLoadsOnlyWhenEveryTableIsValid) {
    {
        // Ends with this block, before hero is patched. The scope below then starts with an empty
        // cache and reads the changed file.
        DataDirScope scope(dir);
        auto data = Vantor::GamePlay::BattleData::Load();
        ASSERT_TRUE(data.has_value());
        // Compares the pointers, not the contents. Monster indexes in the maps are valid only for
        // the table they were resolved against, so the battle must hold that same one. This works
        // while the scope is alive, because its end empties the cache.
        EXPECT_EQ(data->Monsters,
                  Assets::Load<MonsterDataSO>("monsters"));  // the table the maps resolved against
    }
    // One bad table out of the six is enough; Load must then return nothing instead of a
    // half-filled set.
    Patch("hero", [](auto& j) { j[P("/Status/Hp")] = -1; });
    DataDirScope scope(dir);
    LogCapture log;
    EXPECT_FALSE(Vantor::GamePlay::BattleData::Load().has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hero.json: Status.Hp: must be above 0, got -1"));
}

TEST_F(BrokenDataTest, StartingSkillsMustNameSkillsOfTheTableAtLevelsItHolds) {
    // The first entry names a skill the table has, but at a level beyond its 0 to 4; the second
    // names a skill the table lacks. This tells the two messages apart.
    Patch("hero", [](auto& j) {
        j["Skills"] = Json::Value::parse(R"([{"TypeSkill": 3, "Level": 9}, {"TypeSkill": 40, "Level": 0}])");
    });
    // Both skills exist at level 0. The second is one a monster may not own, which is worth a
    // warning only.
    Patch("monsters", [](auto& j) {
        j[P("/MonstersData/1/Skills")] =
            Json::Value::parse(R"([{"TypeSkill": 11, "Level": 0}, {"TypeSkill": 14, "Level": 0}])");
    });
    DataDirScope scope(dir);
    LogCapture log;
    // The load fails because of the hero's two errors; the monster's warning alone would not stop
    // it.
    EXPECT_FALSE(Vantor::GamePlay::BattleData::Load().has_value());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "hero.json: Skills[0].Level: SkillMultiShotHorizontal has levels 0 to 4, got 9"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "hero.json: Skills[1].TypeSkill: no skill 40 in the skill table"));
    // Granting refuses a skill its owner may not have; the table loads with a warning.
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "monsters.json: MonstersData[1].Skills[1].TypeSkill: SkillKillDrive may not be owned by a "
        "Monster; it is not granted"));
    // Exactly the two hero errors: neither of the monster's skills may be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A cell of the wrong type must be treated like one the atlas does not have, so the table is
// refused with an ordinary message and no exception from the JSON library gets out.
TEST_F(BrokenDataTest, AMalformedAtlasCellRefusesTheMonsterTableWithoutThrowing) {
    // The generated art in a folder of its own, with one cell of the slime atlas spoilt.
    auto generated = dir / "generated";
    std::filesystem::create_directories(generated / "art");
    // Looked up before the variable is changed below, so this is still the path of the real art.
    auto source = MonsterAtlas::ManifestPath("monsters_slime");
    ASSERT_TRUE(std::filesystem::exists(source));
    // All the manifests are copied, as the other monsters need theirs to pass. The images are left
    // out, since checking the table does not need them.
    for (const auto& entry : std::filesystem::directory_iterator(source.parent_path())) {
        if (entry.path().extension() == ".json")
            std::filesystem::copy_file(entry.path(), generated / "art" / entry.path().filename());
    }
    Json::Value manifest;
    {
        std::ifstream in(source);
        manifest = Json::Value::parse(in);
    }
    // A text stands where the first number of the cell belongs. The JSON itself stays well formed,
    // so the manifest parses and only this cell is unusable.
    manifest["cells"]["walk_2"] = Json::Value::array({"a", 0, 80, 80});
    // Written over the copy in the temporary folder; the generated art itself is not touched.
    std::ofstream(generated / "art" / "monsters_slime.json", std::ios::trunc) << manifest.dump();

    const char* old = std::getenv("VANTOR_GENERATED_DIR");
    // Copied into a string because setenv may invalidate the pointer.
    std::string previous = old ? old : "";
    setenv("VANTOR_GENERATED_DIR", generated.c_str(), 1);
    // Comes after the variable is set: it empties the cache, so no monster table built from the
    // real art is reused.
    DataDirScope scope(dir);
    LogCapture log;
    std::vector<std::string> errors;
    // The macro also catches what the load throws, so the variable is restored below in any case.
    // The list is declared outside because the assignment happens within the macro's own block.
    EXPECT_NO_THROW(errors = LoadErrors("monsters"));
    // Restored before the expectations are checked; as in DataDirScope, an empty value counts as
    // unset.
    if (previous.empty())
        unsetenv("VANTOR_GENERATED_DIR");
    else
        setenv("VANTOR_GENERATED_DIR", previous.c_str(), 1);
    const std::string expected =
        "monsters.json: MonstersData[0].AnimationCounts: atlas monsters_slime has no cell \"walk_2\"";
    // One message only: the other cells of the slime and the other monsters must still pass.
    EXPECT_EQ(errors, std::vector<std::string>{expected});
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected));
}
