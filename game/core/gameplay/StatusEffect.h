#pragma once
// Stat changes: applying one adds Value to the stat its kind names, removing it takes Value off again.
#include "game/core/gameplay/Effect.h"
#include "game/core/gameplay/EffectInfo.h"

namespace Core::GamePlay {

class StatusEffect : public Effect<StatusEffectInfo, TypeStatusEffect> {
public:
    void RemoveEffect(InfoPtr info) override;

protected:
    void ApplyEffect(const InfoPtr& info) override;
    bool IsValid(const StatusEffectInfo& info) const override;

private:
    void Adjust(TypeStatusEffect type, float delta);
};

}  // namespace Core::GamePlay
