#pragma once
// TypeMission: what a mission counts, in bands of 100 by the part of the game that feeds it. Stored as its
// integer value.
#include <string>

namespace Vantor::Missions {

enum class TypeMission {
    CompleteDaily = 0,
    WatchAds = 1,
    KillMonster = 100,
    KillBoss = 101,
    SurviveTime = 200,
    MaxSurviveTime = 201,
    UpgradeSkill = 300,
    UnlockAllSkill = 301,
    BuyChestUsingGold = 400,
    BuyChestUsingDiamond = 401,
    BuyChestUsingAds = 402,
    BuyBigChest = 403,
    CollectItems = 500,
    CollectCommonItems = 501,
    CollectUncommonItems = 502,
    CollectRareItems = 503,
    CollectEpicItems = 504,
    CollectMythicItems = 505,
    CollectLegendaryItems = 506,
    CollectRunes = 600,
    CollectCommonRunes = 601,
    CollectUncommonRunes = 602,
    CollectRareRunes = 603,
    CollectEpicRunes = 604,
    CollectMythicRunes = 605,
    CollectLegendaryRunes = 606,
    ClearMap = 700,
    PlayMap = 701,
    IncreaseDamage = 800,
    IncreaseHeath = 801,
    IncreaseMana = 802,
    IncreaseDefense = 803,
    CollectGold = 900,
    CollectDiamond = 901,
    UpgradeLevel = 902,
};

// The member's name; empty for a value outside the enum.
std::string NameOf(TypeMission type);
// Whether the value is a member.
bool IsValid(TypeMission type);

}  // namespace Vantor::Missions
