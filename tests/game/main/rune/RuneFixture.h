/*
 * Gives the rune tests a known table, a clean static rune state and a logged-in player. SetUp
 * installs the table before a test body runs; LogIn then brings up the account and the resource
 * managers and sets the level, which decides how many slots are open. UIRuneController keeps its
 * lists in static members that outlive a test, so they are cleared on both sides of it.
 * StoredRunes reads the backend's copy, which lets a test compare what was saved with what is in
 * memory.
 */
#pragma once
// A logged-in player on an embedded backend with the resource managers (for the account level) and a small
// rune table installed: slot rows (1, 2), (5, 3), (10, 4); two common property runes, one rare property rune,
// an epic skill rune and a legendary property rune.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/UIRuneController.h"
#include "tests/game/core/mn/ResourcesFixture.h"
#include "tests/support/AccountFixture.h"

namespace RuneTest {

using Core::PlayFab::PlayFabMN;
using Vantor::Rune::RuneDataSO;
using Vantor::Rune::UIRuneController;
using RuneItem = Vantor::Rune::Rune;

// The tests rely on these values. Property 1 is damage and 15 is maximum health, so might and
// vigor together give damage 5 + 2 = 7 and health 30, while fury's 10% of health must stay a
// separate line. Storm lists one skill at level 0 to show that such an entry is kept. No rune is
// Uncommon, which the refused random grants depend on.
inline constexpr const char* TABLE = R"({
  "DefaultRuneSlot": 21,
  "LevelChangedMaxRuneSlots": [{"Key": 1, "Value": 2}, {"Key": 5, "Value": 3}, {"Key": 10, "Value": 4}],
  "BgRuneRaritySprites": {"Common": "slot_Common", "Rare": "slot_Rare", "Epic": "slot_Epic", "Legendary": "slot_Legendary"},
  "IconRarityColors": {"Common": [1, 1, 1, 1], "Rare": [0.5, 0.5, 1, 1], "Epic": [1, 0.5, 1, 1], "Legendary": [1, 1, 0.5, 1]},
  "RuneDatas": [
    {"ID": "might", "Name": "Might", "Icon": "rune_0", "TypeRune": 0, "Rarity": 0,
     "Info": {"Properties": [{"Id": 1, "Value": "5"}]}},
    {"ID": "vigor", "Name": "Vigor", "Icon": "rune_1", "TypeRune": 0, "Rarity": 0,
     "Info": {"Properties": [{"Id": 15, "Value": "30"}, {"Id": 1, "Value": "2"}]}},
    {"ID": "fury", "Name": "Fury", "Icon": "rune_4", "TypeRune": 0, "Rarity": 2,
     "Info": {"Properties": [{"Id": 15, "Value": "10%", "Percentage": true}]}},
    {"ID": "storm", "Name": "Storm", "Icon": "rune_6", "TypeRune": 1, "Rarity": 3,
     "Info": {"Skills": {"SkillLightningRandom": 1, "SkillFireOrb": 0}}},
    {"ID": "dragon", "Name": "Dragon", "Icon": "rune_5", "TypeRune": 0, "Rarity": 5,
     "Info": {"Properties": [{"Id": 1, "Value": "40"}]}}
  ]
})";

class RuneFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The table is shared by the whole process, so it is reset before the small one is
        // installed. The check on Instance stops the setup here if the text above no longer loads.
        RuneDataSO::ResetForTests();
        RuneDataSO::Init(RuneDataSO::FromText(TABLE, "test rune table"));
        ASSERT_TRUE(RuneDataSO::Instance());
        ResetState();
    }

    void TearDown() override {
        // The account side goes down first, while the rune lists and the table still exist; they
        // are cleared after it.
        AccountFixture::TearDown();
        ResetState();
        RuneDataSO::ResetForTests();
    }

    // Clears memory alone and leaves the backend's records as they are. A test can therefore call
    // it midway and run Init again to play the next login.
    static void ResetState() {
        UIRuneController::InventoryRunes.clear();
        UIRuneController::EquipmentRunes.clear();
        UIRuneController::RunesProperties.clear();
        UIRuneController::RunesSkills.clear();
        Vantor::Notification::NotificationMN::Reset();
    }

    // Quick login of this device, then the resource managers at account level `level`.
    void LogIn(int level = 1) {
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        CreateManagers(settings);
        // The login completes over several frames, so the app is stepped until the player is
        // logged in and has a name. A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
        auto data = ResourcesTest::GameTable();
        // Both managers sit on one node and share the same table. The node is marked to survive a
        // scene load.
        App->GetRuntime().Instantiate("GameResourcesMN", [data](Engine::Node& n) {
            auto* resources = n.AddBehaviour<Core::GameResources::GameResourcesMN>();
            resources->Data = data;
            resources->SetDestroyOnLoad(false);
            n.AddBehaviour<Vantor::Main::VantorResourcesMN>(data);
        });
        // Gives the new managers two frames before the level is written through them.
        Step(2);
        SetLevel(level);
    }
    static void SetLevel(int level) {
        // Writes the level through one manager and reads it back through the other, so a break
        // between the two shows up here and not as a wrong slot count later.
        Core::GameResources::GameResourcesMN::GetGameResourceInfo("LEVEL")->Set(level);
        ASSERT_EQ(Vantor::Main::VantorResourcesMN::Level(), level);
    }

    // A stored record as the backend keeps it, read back as runes; empty when absent.
    std::vector<RuneItem> StoredRunes(const char* key) {
        auto records = Stored();
        // A missing record and a stored empty list give the same result, so callers that need to
        // tell them apart must look at Stored directly.
        if (!records.count(key)) return {};
        return Engine::Json::Value::parse(records.at(key).Value).get<std::vector<RuneItem>>();
    }

    // Ids name definitions and repeat when a player owns two of the same rune; use UniqueIds to
    // follow one particular rune.
    static std::vector<std::string> Ids(const std::vector<RuneItem>& runes) {
        std::vector<std::string> ids;
        for (const RuneItem& rune : runes) ids.push_back(rune.Id);
        return ids;
    }
    static std::vector<std::string> UniqueIds(const std::vector<RuneItem>& runes) {
        std::vector<std::string> ids;
        for (const RuneItem& rune : runes) ids.push_back(rune.UniqueId);
        return ids;
    }
};

}  // namespace RuneTest
