/*
 * Runs per-kind callbacks as crowd control starts and ends, and finds active kinds by scanning the
 * active list.
 */
#include "game/core/gameplay/CrowdControlEffect.h"

#include <algorithm>

namespace Core::GamePlay {

void CrowdControlEffect::ApplyEffect(const InfoPtr& info) {
    // The base call lists the effect and starts its timer before the callback runs.
    Effect::ApplyEffect(info);
    RunAction(info->TypeCrowdControlEffect, *info);
}

void CrowdControlEffect::RemoveEffect(InfoPtr info) {
    // An effect already removed stops here, so its removal callback does not run twice.
    if (!RemoveInfo(info)) return;
    RunActionRemove(info->TypeCrowdControlEffect, *info);
}

bool CrowdControlEffect::ExistsCrowdControl(std::initializer_list<TypeCrowdControlEffect> types) const {
    return std::any_of(EffectInfos.begin(), EffectInfos.end(), [&](const InfoPtr& info) {
        return std::find(types.begin(), types.end(), info->TypeCrowdControlEffect) != types.end();
    });
}

}  // namespace Core::GamePlay
