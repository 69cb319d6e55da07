/*
 * Pairs each mission kind with its name and uses that one table for both questions asked of a
 * kind: what it is called and whether it exists. IsValid goes through NameOf, so the two cannot
 * disagree.
 */
#include "game/main/mission/TypeMission.h"

#include <array>
#include <utility>

namespace Vantor::Missions {

namespace {

using Entry = std::pair<TypeMission, const char*>;

// Every enumerator needs an entry here. One left out would still compile, but NameOf would give no
// name for it and the mission table's Validate would report missions that use it. The array takes
// its size from the entries, so adding one needs no count changed.
constexpr std::array NAMES{
    Entry{TypeMission::CompleteDaily, "CompleteDaily"},
    Entry{TypeMission::WatchAds, "WatchAds"},
    Entry{TypeMission::KillMonster, "KillMonster"},
    Entry{TypeMission::KillBoss, "KillBoss"},
    Entry{TypeMission::SurviveTime, "SurviveTime"},
    Entry{TypeMission::MaxSurviveTime, "MaxSurviveTime"},
    Entry{TypeMission::UpgradeSkill, "UpgradeSkill"},
    Entry{TypeMission::UnlockAllSkill, "UnlockAllSkill"},
    Entry{TypeMission::BuyChestUsingGold, "BuyChestUsingGold"},
    Entry{TypeMission::BuyChestUsingDiamond, "BuyChestUsingDiamond"},
    Entry{TypeMission::BuyChestUsingAds, "BuyChestUsingAds"},
    Entry{TypeMission::BuyBigChest, "BuyBigChest"},
    Entry{TypeMission::CollectItems, "CollectItems"},
    Entry{TypeMission::CollectCommonItems, "CollectCommonItems"},
    Entry{TypeMission::CollectUncommonItems, "CollectUncommonItems"},
    Entry{TypeMission::CollectRareItems, "CollectRareItems"},
    Entry{TypeMission::CollectEpicItems, "CollectEpicItems"},
    Entry{TypeMission::CollectMythicItems, "CollectMythicItems"},
    Entry{TypeMission::CollectLegendaryItems, "CollectLegendaryItems"},
    Entry{TypeMission::CollectRunes, "CollectRunes"},
    Entry{TypeMission::CollectCommonRunes, "CollectCommonRunes"},
    Entry{TypeMission::CollectUncommonRunes, "CollectUncommonRunes"},
    Entry{TypeMission::CollectRareRunes, "CollectRareRunes"},
    Entry{TypeMission::CollectEpicRunes, "CollectEpicRunes"},
    Entry{TypeMission::CollectMythicRunes, "CollectMythicRunes"},
    Entry{TypeMission::CollectLegendaryRunes, "CollectLegendaryRunes"},
    Entry{TypeMission::ClearMap, "ClearMap"},
    Entry{TypeMission::PlayMap, "PlayMap"},
    Entry{TypeMission::IncreaseDamage, "IncreaseDamage"},
    Entry{TypeMission::IncreaseHeath, "IncreaseHeath"},
    Entry{TypeMission::IncreaseMana, "IncreaseMana"},
    Entry{TypeMission::IncreaseDefense, "IncreaseDefense"},
    Entry{TypeMission::CollectGold, "CollectGold"},
    Entry{TypeMission::CollectDiamond, "CollectDiamond"},
    Entry{TypeMission::UpgradeLevel, "UpgradeLevel"},
};

}  // namespace

// Searches by value, as the bands leave gaps that rule out using the number as an index: 403 gives
// "BuyBigChest", while 404 matches nothing.
std::string NameOf(TypeMission type) {
    for (const auto& [member, name] : NAMES)
        if (member == type) return name;
    return {};
}

// Kinds are stored as integers, so a value may lie between the members; a plain range check from 0
// to 902 would let 404 pass.
bool IsValid(TypeMission type) {
    return !NameOf(type).empty();
}

}  // namespace Vantor::Missions
