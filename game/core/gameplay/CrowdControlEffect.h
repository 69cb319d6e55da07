#pragma once
// Crowd control: active effects only mark the actor (stunned, rooted, ...); the actor asks which are on.
#include <initializer_list>

#include "game/core/gameplay/Effect.h"
#include "game/core/gameplay/EffectInfo.h"

namespace Core::GamePlay {

class CrowdControlEffect : public Effect<CrowdControlEffectInfo, TypeCrowdControlEffect> {
public:
    void RemoveEffect(InfoPtr info) override;
    // True when an active effect has one of the kinds.
    bool ExistsCrowdControl(std::initializer_list<TypeCrowdControlEffect> types) const;

protected:
    void ApplyEffect(const InfoPtr& info) override;
};

}  // namespace Core::GamePlay
