/*
 * Sums two stat records field by field, changing the left one in place.
 */
#include "game/core/gameplay/ActorInfo.h"

namespace Core::GamePlay {

ActorInfo& ActorInfo::Plus(const ActorInfo& other) {
    // Nothing is capped: Hp 100 plus 20 gives 120. A stat new to the record needs its own line
    // here.
    AttackDamage += other.AttackDamage;
    AttackSpeed += other.AttackSpeed;
    AttackProjectileSpeed += other.AttackProjectileSpeed;
    AttackRange += other.AttackRange;
    CriticalChance += other.CriticalChance;
    CriticalDamage += other.CriticalDamage;
    MomentSpeed += other.MomentSpeed;
    Hp += other.Hp;
    Mp += other.Mp;
    Def += other.Def;
    RegenerationHp += other.RegenerationHp;
    RegenerationMp += other.RegenerationMp;
    return *this;
}

}  // namespace Core::GamePlay
