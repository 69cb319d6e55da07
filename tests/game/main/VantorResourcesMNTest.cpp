// The game's resource facade and the hub's top bar: readings rounded up, experience into levels, the energy
// ceiling by level, affordability on the exact value, and the labels that follow every change.
#include "game/main/VantorResourcesMN.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/main/UITitleController.h"
#include "tests/game/core/mn/ResourcesFixture.h"

using namespace ResourcesTest;
using Vantor::Main::TypeResource;
using Vantor::Main::UITitleController;
using Vantor::Main::VantorResourcesMN;

namespace {

using VantorResourcesMNTest = ResourcesFixture;

}  // namespace

TEST_F(VantorResourcesMNTest, ReadingsRoundUpAndAThresholdIsReachedByTheRoundedValue) {
    StartManagers();
    // Exp rounds 2.2 up to 3, while GetResourceAmount returns the exact amount.
    Info("EXP").Set(2.2);
    EXPECT_EQ(VantorResourcesMN::Exp(), 3);
    EXPECT_EQ(VantorResourcesMN::GetResourceAmount(TypeResource::EXP), 2.2);

    auto data = GameTable();
    data->ExpUpgradeLevels = {3};
    // The running facade is replaced by one with a threshold of 3. The stored 2.2 experience
    // remains, and its rounded reading of 3 is enough for level 1.
    VantorResourcesMN::Instance()->GetNode().Destroy();
    _app->GetRuntime().Instantiate("Facade",
                                   [data](Engine::Node& n) { n.AddBehaviour<VantorResourcesMN>(data); });
    // Adding 0 leaves the amount alone but still runs the level check.
    VantorResourcesMN::AdjustResource(TypeResource::EXP, 0);
    EXPECT_EQ(VantorResourcesMN::Level(), 1);
}

TEST_F(VantorResourcesMNTest, OneLargeGainRaisesSeveralLevelsAndStopsPastTheTable) {
    StartManagers();  // thresholds [10, 20], level 0; energy ceilings 20, 25, 30 for levels 0, 1, 2
    std::vector<double> levels, exps;
    // With false as the last argument the callback is not called on registration, so the lists
    // hold only the later changes. Callbacks receive the change, not the new total.
    VantorResourcesMN::AddActionResourceValueChanged(
        TypeResource::LEVEL, [&](double c) { levels.push_back(c); }, false);
    VantorResourcesMN::AddActionResourceValueChanged(
        TypeResource::EXP, [&](double c) { exps.push_back(c); }, false);
    VantorResourcesMN::UpdateMaxRecoveryEnergy();
    EXPECT_EQ(Info("ENERGY").MaxValueRecovery, 20);

    // 35 reaches the threshold 10 and leaves 25 at level 1; 25 reaches 20 and leaves 5 at level 2,
    // where the table ends.
    VantorResourcesMN::AdjustResource(TypeResource::EXP, 35);
    EXPECT_EQ(VantorResourcesMN::Level(), 2);
    EXPECT_EQ(VantorResourcesMN::Exp(), 5);
    // Each level is announced by itself, as two changes of 1 and not one of 2, and each threshold
    // paid shows up as a negative experience change.
    EXPECT_EQ(levels, (std::vector<double>{1, 1}));
    EXPECT_EQ(exps, (std::vector<double>{35, -10, -20}));
    EXPECT_EQ(Info("ENERGY").MaxValueRecovery, 30);
    EXPECT_EQ(Cached("LEVEL").Value, 2);

    // Level 2 is past the table: experience only accumulates.
    VantorResourcesMN::AdjustResource(TypeResource::EXP, 5000);
    EXPECT_EQ(VantorResourcesMN::Level(), 2);
    EXPECT_EQ(VantorResourcesMN::Exp(), 5005);
    // Past the table the largest int is returned as the threshold.
    EXPECT_EQ(VantorResourcesMN::ExpUpgradeLevel(), 2147483647);
}

TEST_F(VantorResourcesMNTest, TheEnergyCeilingFollowsTheLevelAndLimitsOnlyRecovery) {
    auto data = GameTable();
    // Each row gives a level and the ceiling that holds from there on. The row with the highest
    // level not above the current one applies: level 4 still uses the row for 1, and level 9 the
    // row for 5.
    data->LevelChangeMaxRecoveryEnergies = {{1, 20}, {5, 30}};
    StartManagers(data);
    for (auto [level, cap] : {std::pair{4, 20}, std::pair{5, 30}, std::pair{9, 30}}) {
        // Setting the level directly goes around AdjustResource, so MaxRecoveryEnergy has to work
        // out the ceiling from the current level when asked.
        Info("LEVEL").Set(level);
        EXPECT_EQ(VantorResourcesMN::MaxRecoveryEnergy(), cap) << "level " << level;
    }
    // A grant goes above the ceiling.
    VantorResourcesMN::UpdateMaxRecoveryEnergy();
    VantorResourcesMN::AdjustResource(TypeResource::ENERGY, 100);
    EXPECT_GT(VantorResourcesMN::Energy(), 30);
}

TEST_F(VantorResourcesMNTest, WhatCanBePaidIsDecidedOnTheExactValue) {
    StartManagers();
    Info("GOLD").Set(99.2);
    EXPECT_EQ(VantorResourcesMN::Gold(), 100);
    // The reading says 100, but 99.2 does not cover a price of 100. A price must not be checked
    // against the rounded value.
    EXPECT_FALSE(VantorResourcesMN::IsEnough(TypeResource::GOLD, 100));
    EXPECT_TRUE(VantorResourcesMN::IsEnough(TypeResource::GOLD, 99.2));
}

TEST_F(VantorResourcesMNTest, AKindOutsideTheEnumIsRefusedAfterItIsPassedOn) {
    StartManagers();
    Engine::LogCapture log;
    // The cast produces a value no enumerator has. The message must be in the log although the
    // call throws.
    EXPECT_THROW(VantorResourcesMN::AdjustResource(static_cast<TypeResource>(9), 1), std::out_of_range);
    EXPECT_TRUE(log.Contains("Dont have resource key: 9"));
}

TEST_F(VantorResourcesMNTest, TheTopBarShowsTheResourcesAndFollowsEveryChange) {
    StartManagers();
    // Set before the bar exists, so the bar has to read the current amounts when it starts and not
    // wait for a change.
    Info("GOLD").Set(1234567);
    UITitleController* bar = nullptr;
    _app->GetRuntime().Instantiate("TopBar", [&bar](Engine::Node& n) {
        bar = n.AddBehaviour<UITitleController>();
        // The labels are wired inside the setup callback, before the first frame in which the bar
        // is expected to fill them.
        bar->_txtPlayerName = Engine::Ui::CreateText(n, "Name", "", 20, {100, 20});
        bar->_txtLevel = Engine::Ui::CreateText(n, "Level", "", 20, {100, 20});
        bar->_txtExp = Engine::Ui::CreateText(n, "Exp", "", 20, {100, 20});
        bar->_sliderExp = Engine::Ui::CreateSlider(n, "ExpBar", {100, 20});
        bar->_txtGold = Engine::Ui::CreateText(n, "Gold", "", 20, {100, 20});
        bar->_txtDiamond = Engine::Ui::CreateText(n, "Diamond", "", 20, {100, 20});
        bar->_txtEnergy = Engine::Ui::CreateText(n, "Energy", "", 20, {100, 20});
        bar->_txtAds = Engine::Ui::CreateText(n, "Ads", "", 20, {100, 20});
    });
    Frames(1);
    EXPECT_EQ(bar->_txtPlayerName->Content, Core::PlayFab::PlayFabMN::GetName());
    EXPECT_EQ(bar->_txtGold->Content, "1,234,567");
    EXPECT_EQ(bar->_txtDiamond->Content, "5");
    EXPECT_EQ(bar->_txtLevel->Content, "0");
    EXPECT_EQ(bar->_txtExp->Content, "0/10");
    EXPECT_EQ(bar->_txtAds->Content, "0");
    EXPECT_EQ(bar->TransGold(), &bar->_txtGold->GetNode());

    VantorResourcesMN::AdjustResource(TypeResource::GOLD, -567);
    EXPECT_EQ(bar->_txtGold->Content, "1,234,000");
    // 14 experience pays the threshold of 10 and leaves 4 at level 1, whose threshold is 20; the
    // slider shows 4/20 = 0.2. The energy ceiling rises to 25 with the level.
    VantorResourcesMN::AdjustResource(TypeResource::EXP, 14);
    EXPECT_EQ(bar->_txtLevel->Content, "1");
    EXPECT_EQ(bar->_txtExp->Content, "4/20");
    EXPECT_FLOAT_EQ(bar->_sliderExp->Value(), 0.2f);
    EXPECT_TRUE(bar->_txtEnergy->Content.ends_with("/25")) << bar->_txtEnergy->Content;
    VantorResourcesMN::AdjustResource(TypeResource::ADS, 1);
    EXPECT_EQ(bar->_txtAds->Content, "1");
}

TEST(VantorResourcesData, TheShippedTableHasEveryResourceAndACeilingFromTheFirstLevel) {
    auto data = Engine::Assets::Load<Vantor::Main::VantorResourcesData>("resources");
    ASSERT_TRUE(data);
    for (auto type : {TypeResource::EXP, TypeResource::LEVEL, TypeResource::GOLD, TypeResource::DIAMOND,
                      TypeResource::ENERGY, TypeResource::ADS}) {
        bool found = false;
        // Table rows are matched to the enum by name text, so a misspelt key counts as a missing
        // resource.
        for (const auto& info : data->GameResourceInfos) found |= info.Key == Vantor::Main::NameOf(type);
        EXPECT_TRUE(found) << Vantor::Main::NameOf(type);
    }
    // Starting from the largest int makes an empty ceiling table fail the final check.
    int lowest = 2147483647;
    for (const auto& row : data->LevelChangeMaxRecoveryEnergies) lowest = std::min(lowest, row.Key);
    int firstLevel = 0;
    for (const auto& info : data->GameResourceInfos) {
        if (info.Key == "LEVEL") firstLevel = static_cast<int>(info.InitValue);
    }
    // If the lowest row began above the starting level, a new player would have no row to take an
    // energy ceiling from.
    EXPECT_LE(lowest, firstLevel);
}
