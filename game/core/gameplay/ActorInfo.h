#pragma once
// The stat record of an actor of the object-based combat model: base stats, and (a copy) its current ones.
#include <string>

#include "engine/core/Json.h"

namespace Core::GamePlay {

struct ActorInfo {
    std::string ID;
    std::string Name;
    int Level = 0;
    float AttackDamage = 0;
    float AttackSpeed = 0;
    float AttackProjectileSpeed = 0;
    float AttackRange = 0;
    float CriticalChance = 0;
    float CriticalDamage = 0;
    float MomentSpeed = 0;
    float Hp = 0;
    float Mp = 0;
    float Def = 0;
    float RegenerationHp = 0;
    float RegenerationMp = 0;

    // Adds every stat of `other` to this record's (not ID, Name or Level); returns this record.
    ActorInfo& Plus(const ActorInfo& other);
};
VANTOR_JSON(ActorInfo, ID, Name, Level, AttackDamage, AttackSpeed, AttackProjectileSpeed, AttackRange,
            CriticalChance, CriticalDamage, MomentSpeed, Hp, Mp, Def, RegenerationHp, RegenerationMp)

// The player's record: an actor record with nothing added.
struct PlayerInfo : ActorInfo {};

}  // namespace Core::GamePlay
