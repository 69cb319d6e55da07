#pragma once
// TypeTutorial: the seventeen one-time steps of the guided tutorial, in the order a new player meets them.
// The numbers are what the done list stores.
namespace Vantor::Tutorial {

enum class TypeTutorial {
    StartGame = 0,
    Moving = 1,
    ChooseSkill = 2,
    BigWave = 3,
    Boss = 4,
    FirstLose = 5,
    AchievementMission = 6,
    ClaimMission = 7,
    GoShop = 8,
    BuyBigChest = 9,
    ConfirmBuyBigChest = 10,
    GoEquipment = 11,
    Inventory = 12,
    Equipment = 13,
    GoMerge = 14,
    ChooseItemMerge = 15,
    GoodLuck = 16,
};

inline constexpr int TUTORIAL_STEP_COUNT = 17;

}  // namespace Vantor::Tutorial
