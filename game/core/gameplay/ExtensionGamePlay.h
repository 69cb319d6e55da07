#pragma once
// Damage from an attacker's stats: its attack damage, critical chance and critical damage, and its Def as
// the defence subtracted.
#include "game/core/gameplay/Actor.h"
#include "game/core/gameplay/ActorInfo.h"
#include "game/core/gameplay/ActorInterfaces.h"

namespace Core::GamePlay {

class ExtensionGamePlay {
public:
    static void TakeDamage(ITakeDamage& target, const ActorInfo& attacker) {
        target.TakeDamage(attacker.AttackDamage, attacker.CriticalChance, attacker.CriticalDamage, attacker.Def);
    }
    // With the attacking actor's current stats.
    template <typename TActorInfo>
    static void TakeDamage(ITakeDamage& target, const Actor<TActorInfo>& attacker) {
        TakeDamage(target, attacker.CurrentInfo());
    }
};

}  // namespace Core::GamePlay
