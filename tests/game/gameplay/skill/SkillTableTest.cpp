// The shipped skill table, the table's lookups, and broken copies refused at load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/gameplay/skill/SkillDataSO.h"
#include "game/gameplay/skill/SkillMN.h"

using namespace Vantor::Skill;
using Vantor::GamePlay::TypeCreature;

namespace {

// The data folder pointed somewhere for the life of the object.
class DataDir {
public:
    // Points the loader at dir through the environment variable, then empties the asset cache,
    // since a table loaded earlier would otherwise be returned in place of the one in the new
    // folder.
    explicit DataDir(const std::filesystem::path& dir) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        if (const char* old = std::getenv("VANTOR_DATA_DIR")) _previous = old;
        setenv("VANTOR_DATA_DIR", dir.c_str(), 1);
        Engine::Assets::ClearCache();
    }
    ~DataDir() {
        // An empty _previous means there was no value to save, so the variable is removed rather
        // than left behind as an empty path.
        if (_previous.empty())
            unsetenv("VANTOR_DATA_DIR");
        else
            setenv("VANTOR_DATA_DIR", _previous.c_str(), 1);
        // Tables cached while this object lived came from its folder, and later tests must not be
        // served them.
        Engine::Assets::ClearCache();
    }

private:
    // The value found at construction. The destructor puts it back, so nested objects unwind to
    // the folder of the enclosing one.
    std::string _previous;
};

// VANTOR_DATA_DIR is a compile-time macro here, not the environment variable of the same name, so
// a live DataDir does not change what is read. Each call parses the file anew, and callers can
// damage their copy freely.
Engine::Json::Value ShippedJson() {
    std::ifstream in(std::filesystem::path(VANTOR_DATA_DIR) / "skills.json");
    return Engine::Json::Value::parse(in);
}

// Loads `json` as the skill table from a temporary folder; the errors and the warnings logged.
struct LoadResult {
    // True when the loader returned a table; the table itself is not kept.
    bool Loaded = false;
    // Full messages from the validation report, each compared as a whole string by the tests.
    std::vector<std::string> Errors;
    // Only log entries at Warning level; entries of other levels are left out.
    std::vector<std::string> Warnings;
};
// Writes the JSON out, loads it as a real asset and removes the folder again. Going through a file
// exercises the same path as the shipped table, including the file name that begins each message.
LoadResult LoadTable(const Engine::Json::Value& json) {
    // The process id keeps test programs that run side by side out of each other's folder. Calls
    // within one process reuse the same path.
    auto dir = std::filesystem::temp_directory_path() / ("vantor_skills_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(dir / "skills.json") << json.dump();
    LoadResult result;
    {
        // The inner block ends this scope before the folder is deleted, so the variable never
        // points at a removed folder after the call.
        DataDir scope(dir);
        // The capture has to exist before the load, as warnings reach the test only through the
        // log and not through the report.
        Engine::LogCapture log;
        Engine::ValidationReport report;
        result.Loaded = Engine::Assets::Load<SkillDataSO>("skills", report) != nullptr;
        // Errors and warnings are moved into result here because report and log end with the
        // block.
        result.Errors = report.Errors();
        for (const auto& entry : log.Entries())
            if (entry.Level == Engine::LogLevel::Warning) result.Warnings.push_back(entry.Message);
    }
    std::filesystem::remove_all(dir);
    return result;
}

// Builds the smallest entry the lookups need. Level i carries 0.01 * (i + 1), so three levels hold
// 0.01, 0.02 and 0.03 and a test can tell from the value which level it got.
SkillData Skill(TypeSkill type, TypeCreature owner, int levels = 1) {
    SkillData data;
    data.Name = Name(type);
    data.TypeSkill = type;
    data.TypeOwnerSkill = owner;
    // Every skill gets kill-drive records, whatever its type. That is enough for the owner lists,
    // which look only at the owner flags.
    for (int i = 0; i < levels; ++i) data.SkillInfos.push_back(SkillKillDriveComponent{0.01f * float(i + 1)});
    return data;
}

}  // namespace

// Loads the shipped data twice: once through LoadTable to see the messages, once directly to
// inspect the entries.
TEST(SkillTable, TheShippedTableHoldsEverySkillWithPrintableLevels) {
    // LoadTable puts its own folder on top of this one and restores this one on return, so the
    // direct load below reads the shipped folder.
    DataDir scope(VANTOR_DATA_DIR);
    auto result = LoadTable(ShippedJson());
    EXPECT_TRUE(result.Loaded);
    EXPECT_EQ(result.Errors, std::vector<std::string>{});
    // The warning test further down relies on this: with no warnings in the shipped table, the one
    // it finds must come from its own edit.
    EXPECT_EQ(result.Warnings, std::vector<std::string>{});

    auto table = Engine::Assets::Load<SkillDataSO>("skills");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->SkillDatas.size(), size_t(SKILL_COUNT));
    int openAtStart = 0;
    for (const auto& data : table->GetSkillDatas()) {
        SCOPED_TRACE(Name(data.TypeSkill));
        // A skill shared between monsters and the hero counts as a hero skill, so the stricter
        // level range applies to it.
        bool hero = HasAny(data.TypeOwnerSkill, TypeCreature::Player);
        if (hero) {
            EXPECT_GE(data.GetMaxLevel(), 3);
            EXPECT_LE(data.GetMaxLevel(), 5);
            // LevelUnlock 0 means the skill can be offered from the first choice on.
            openAtStart += data.LevelUnlock == 0 ? 1 : 0;
        } else {
            EXPECT_GE(data.GetMaxLevel(), 1);
            EXPECT_LE(data.GetMaxLevel(), 2);
        }
        // Every number prints as authored: no float noise, no exponent.
        for (int level = 0; level <= data.GetMaxLevel(); ++level) {
            // GetMaxLevel is the last valid level counted from 0, not the number of levels, which
            // is why the loop includes it.
            std::string text = data.GetDescription(level);
            // A float widened to more digits gives itself away by a run of zeros or nines: 0.1f
            // becomes 0.100000001 and 0.7f becomes 0.699999988.
            EXPECT_EQ(text.find("0000"), std::string::npos) << text;
            EXPECT_EQ(text.find("9999"), std::string::npos) << text;
            // Adding a char to a std::string builds "e+", the mark of a large number printed as
            // 1e+06. Adding it to a bare literal would be pointer arithmetic.
            EXPECT_EQ(text.find('e' + std::string("+")), std::string::npos) << text;
        }
    }
    // The skill choice shows three cards, so fewer open skills could not fill the first one.
    EXPECT_GE(openAtStart, 3);
}

// Uses a small hand-built table, so the expected lists do not depend on the shipped data. The
// entries are not in enum-lookup order on purpose of the result: lists must come back in table
// order.
TEST(SkillTable, OwnerListsAndLookups) {
    SkillDataSO table;
    table.SkillDatas = {
        {TypeSkill::SkillPrison, Skill(TypeSkill::SkillPrison, TypeCreature::Monster)},
        {TypeSkill::SkillFireOrb,
         Skill(TypeSkill::SkillFireOrb, TypeCreature::Monster | TypeCreature::Player)},
        {TypeSkill::SkillKillDrive, Skill(TypeSkill::SkillKillDrive, TypeCreature::Player, 3)},
        {TypeSkill::SkillSummonGolem, Skill(TypeSkill::SkillSummonGolem, TypeCreature::Pet)},
        {TypeSkill::SkillDivide, Skill(TypeSkill::SkillDivide, TypeCreature::None)}};
    // Reduces a list to its skill types so that a failed comparison is about which skills came
    // back and in what order.
    auto types = [](const std::vector<SkillData>& list) {
        std::vector<TypeSkill> out;
        for (const auto& d : list) out.push_back(d.TypeSkill);
        return out;
    };
    using enum TypeSkill;
    EXPECT_EQ(types(table.GetSkillDatas()),
              (std::vector{SkillPrison, SkillFireOrb, SkillKillDrive, SkillSummonGolem, SkillDivide}));
    // FireOrb carries both the Monster and the Player flag, so it appears in this list and in the
    // monsters' list below.
    EXPECT_EQ(types(table.GetSkillDatas(TypeCreature::Player)), (std::vector{SkillFireOrb, SkillKillDrive}));
    EXPECT_EQ(types(table.GetSkillDatas(TypeCreature::Monster)), (std::vector{SkillPrison, SkillFireOrb}));
    // Asking for All still filters by shared flags. Divide is owned by None and shares no bit with
    // the mask, so it drops out here although the call without an owner returns it.
    EXPECT_EQ(types(table.GetSkillDatas(TypeCreature::All)),
              (std::vector{SkillPrison, SkillFireOrb, SkillKillDrive, SkillSummonGolem}));

    // Without a skill argument the record type alone selects the skill. Level 2 is the third
    // record, hence 0.03.
    EXPECT_FLOAT_EQ(table.GetSkillInfo<SkillKillDriveComponent>(2).PercentDameEachStack, 0.03f);
    EXPECT_FLOAT_EQ(table.GetSkillInfo<SkillKillDriveComponent>(SkillKillDrive, 1).PercentDameEachStack,
                    0.02f);
    // This skill exists in the enum but not in the hand-built table; the lookup throws rather than
    // returning an empty entry.
    EXPECT_THROW(table.GetSkillData(SkillIncreaseHp), std::out_of_range);
    // Three levels are numbered 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(table.GetSkillInfo<SkillKillDriveComponent>(SkillKillDrive, 3), std::out_of_range);
    // Skill and level both exist here, so only the wrong record type can cause the throw.
    EXPECT_THROW(table.GetSkillInfo<SkillPropertyInfo>(SkillKillDrive, 0), std::bad_cast);

    // From a record type back to its skill, and the fixed table of record types.
    EXPECT_EQ(SkillMN::GetTypeSkill<SkillPropertyInfo>(), SkillIncreaseHp);
    EXPECT_EQ(SkillMN::GetTypeSkill<SkillPoisonZoneComponent>(), SkillPoisonZone);
    // A type that is no skill record does not throw but falls back to SkillMultiDirectionArrow, so
    // a caller cannot tell that answer from a real match.
    EXPECT_EQ(SkillMN::GetTypeSkill<int>(), SkillMultiDirectionArrow);
    // Several stat skills share SkillPropertyInfo. The way back from that record type gives
    // SkillIncreaseHp, so the two lookups do not round-trip for the others.
    EXPECT_EQ(SkillMN::GetSkillComponent(SkillIncreaseMoveSpeed), std::type_index(typeid(SkillPropertyInfo)));
    EXPECT_THROW(SkillMN::GetSkillComponent(static_cast<TypeSkill>(22)), std::out_of_range);
    auto all = SkillMN::GetTypeSkillType();
    ASSERT_EQ(all.size(), size_t(SKILL_COUNT));
    // Position 13 is the prison here as in the shipped file, where the warning test addresses it
    // by the same index.
    EXPECT_EQ(all[13].second, std::type_index(typeid(SkillPrisonComponent)));
    using Inventory::Enums::PropertyId;
    EXPECT_EQ(SkillMN::GetPropertyId(SkillIncreaseAttackSpeed), PropertyId::AttackSpeed);
    // A skill that raises no stat throws in this direction, while the opposite lookup below
    // answers a stat without a skill with the fallback SkillMultiDirectionArrow.
    EXPECT_THROW(SkillMN::GetPropertyId(SkillDivide), std::out_of_range);
    EXPECT_EQ(SkillMN::GetTypeSkill(PropertyId::Damage), SkillIncreaseAttackDame);
    EXPECT_EQ(SkillMN::GetTypeSkill(PropertyId::Defense), SkillMultiDirectionArrow);
}

// Each case damages one field of a fresh copy and expects the load to fail with the exact path of
// that field.
TEST(SkillTable, BrokenCopiesAreRefusedWithTheirField) {
    struct Case {
        const char* What;
        std::function<void(Engine::Json::Value&)> Break;
        // The full message expected. An empty string accepts any error, for the case where only
        // the refusal matters.
        std::string Error;
    };
    // The return type is spelled out as a reference because a deduced one would copy the entry,
    // and the edits would then never reach the JSON.
    auto entry = [](Engine::Json::Value& j, int i) -> Engine::Json::Value& { return j["SkillDatas"][i]; };
    const std::string file = "skills.json: ";
    // Some values are chosen to trip one particular check. Owner 10 is 8 + 2: the valid Player bit
    // does not excuse the unknown one. Key 1 on entry 2 repeats the key of entry 1, so the error
    // reported is the duplicate.
    std::vector<Case> cases = {
        {"no levels", [&](auto& j) { entry(j, 3)["Value"]["SkillInfos"] = Engine::Json::Value::array(); },
         file + "SkillDatas[3].Value.SkillInfos: has no level"},
        {"negative unlock", [&](auto& j) { entry(j, 0)["Value"]["LevelUnlock"] = -1; },
         file + "SkillDatas[0].Value.LevelUnlock: must not be negative, got -1"},
        {"no owner", [&](auto& j) { entry(j, 5)["Value"]["TypeOwnerSkill"] = 0; },
         file + "SkillDatas[5].Value.TypeOwnerSkill: must be Monster (1), Player (2), Pet (4) or a sum of "
                "them, got 0"},
        {"owner beyond the flags", [&](auto& j) { entry(j, 5)["Value"]["TypeOwnerSkill"] = 10; },
         file + "SkillDatas[5].Value.TypeOwnerSkill: must be Monster (1), Player (2), Pet (4) or a sum of "
                "them, got 10"},
        {"key and skill differ", [&](auto& j) { entry(j, 2)["Key"] = 1; },
         file + "SkillDatas[2].Key: SkillLightningBig is listed twice"},
        {"a skill left out", [&](auto& j) { j["SkillDatas"].erase(21); },
         file + "SkillDatas: SkillManaConversion is missing"},
        {"no skill", [&](auto& j) { entry(j, 21)["Key"] = 30; }, file + "SkillDatas[21].Key: 30 is no skill"},
        {"stat of another skill", [&](auto& j) { entry(j, 7)["Value"]["SkillInfos"][1]["PropertyId"] = 1; },
         file + "SkillDatas[7].Value.SkillInfos[1].PropertyId: must be HealthMax for SkillIncreaseHp"},
        {"unknown icon", [&](auto& j) { entry(j, 4)["Value"]["Icon"] = "skill_Nothing"; },
         file + "SkillDatas[4].Value.Icon: no cell \"skill_Nothing\" in the icons atlas"},
        {"golem inherits what monsters cannot own",
         [&](auto& j) { entry(j, 12)["Value"]["TypeOwnerSkill"] = 2; },
         file + "SkillDatas: the golem inherits SkillIronBastion, which monsters may not own"},
        {"a record that is not an object", [&](auto& j) { entry(j, 14)["Value"]["SkillInfos"][0] = 3; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto json = ShippedJson();
        c.Break(json);
        auto result = LoadTable(json);
        EXPECT_FALSE(result.Loaded);
        // Stops the test here because the failure message below reads the first error.
        ASSERT_FALSE(result.Errors.empty());
        bool found = c.Error.empty();
        // One edit may raise several errors, so a match anywhere in the list is enough.
        for (const auto& e : result.Errors) found |= e == c.Error;
        EXPECT_TRUE(found) << result.Errors[0];
    }
}

// These owner values are valid flags, so the table must load, but each describes a battle the
// skills do not support.
TEST(SkillTable, OwnerCombinationsTheBattleCannotServeLoadWithAWarning) {
    struct Case {
        // Position in the shipped SkillDatas list, which the warning text repeats.
        int Index;
        // Sum of the owner flags Monster 1, Player 2 and Pet 4: 3 is monster and hero, 6 is hero
        // and pet.
        int Owner;
        const char* Warning;
    } cases[] = {
        {18, 3, "SkillDatas[18].Value.TypeOwnerSkill: a monster's golem would fight for the hero's side"},
        {13, 3, "SkillDatas[13].Value.TypeOwnerSkill: the prison only ever flies at the hero"},
        {4, 3,
         "SkillDatas[4].Value.TypeOwnerSkill: a monster's loot or gold skill raises the hero's match values"},
        {5, 1,
         "SkillDatas[5].Value.TypeOwnerSkill: a monster's loot or gold skill raises the hero's match values"},
        {6, 6, "SkillDatas[6].Value.TypeOwnerSkill: the gravestones and their pets serve one owner only"},
    };
    for (const auto& c : cases) {
        auto json = ShippedJson();
        json["SkillDatas"][c.Index]["Value"]["TypeOwnerSkill"] = c.Owner;
        auto result = LoadTable(json);
        EXPECT_TRUE(result.Loaded) << c.Index;
        // Comparing the whole list also proves that the edit raises no second warning.
        EXPECT_EQ(result.Warnings, std::vector<std::string>{std::string("skills.json: ") + c.Warning});
    }
}
