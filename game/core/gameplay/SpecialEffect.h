#pragma once
// Ticking effects: a slow takes move speed tick by tick and gives all of it back on removal; a poison takes
// health tick by tick. Ticks are spread evenly over the effect's time, the first at once.
#include "game/core/gameplay/Effect.h"
#include "game/core/gameplay/EffectInfo.h"

namespace Core::GamePlay {

class SpecialEffect : public Effect<SpecialEffectInfo, TypeSpecialEffect> {
public:
    void RemoveEffect(InfoPtr info) override;

protected:
    void ApplyEffect(const InfoPtr& info) override;
    bool IsValid(const SpecialEffectInfo& info) const override;

private:
    Engine::Routine Tick(InfoPtr info);
};

}  // namespace Core::GamePlay
