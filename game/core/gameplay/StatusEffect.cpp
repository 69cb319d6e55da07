/*
 * Applies a stat change by adding the record's Value to one stat and undoes it by adding the
 * negated Value. Both directions go through Adjust, which is the one place that maps a kind to a
 * stat, and the registered actions run after the stat has changed.
 */
#include "game/core/gameplay/StatusEffect.h"

#include "engine/core/Log.h"

namespace Core::GamePlay {

bool StatusEffect::IsValid(const StatusEffectInfo& info) const {
    int type = static_cast<int>(info.TypeStatusEffect);
    // The range test relies on the kinds being numbered without gaps from 0 and on
    // AdjustRegenerationMp staying the last one.
    if (type >= 0 && type <= static_cast<int>(TypeStatusEffect::AdjustRegenerationMp)) return true;
    Engine::Log::Error("Status effect '{}' has an unknown kind {}; not applied", info.ID, type);
    return false;
}

void StatusEffect::ApplyEffect(const InfoPtr& info) {
    Effect::ApplyEffect(info);
    Adjust(info->TypeStatusEffect, info->Value);
    RunAction(info->TypeStatusEffect, *info);
}

void StatusEffect::RemoveEffect(InfoPtr info) {
    if (!RemoveInfo(info)) return;
    // Value must be the same as when it was applied: 5 added then is cancelled by -5 now.
    Adjust(info->TypeStatusEffect, -info->Value);
    RunActionRemove(info->TypeStatusEffect, *info);
}

void StatusEffect::Adjust(TypeStatusEffect type, float delta) {
    if (!_status) return;
    switch (type) {
        case TypeStatusEffect::AdjustAttackDamage: _status->AdjustAttackDamage(delta); break;
        case TypeStatusEffect::AdjustAttackSpeed: _status->AdjustAttackSpeed(delta); break;
        case TypeStatusEffect::AdjustCriticalChance: _status->AdjustCriticalChance(delta); break;
        case TypeStatusEffect::AdjustCriticalDamage: _status->AdjustCriticalDamage(delta); break;
        case TypeStatusEffect::AdjustMomentSpeed: _status->AdjustMomentSpeed(delta); break;
        case TypeStatusEffect::AdjustDef: _status->AdjustDef(delta); break;
        case TypeStatusEffect::AdjustRegenerationHp: _status->AdjustRegenerationHp(delta); break;
        case TypeStatusEffect::AdjustRegenerationMp: _status->AdjustRegenerationMp(delta); break;
    }
}

}  // namespace Core::GamePlay
