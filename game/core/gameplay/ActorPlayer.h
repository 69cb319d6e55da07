#pragma once
// The player's actor: its health and mana bars show the current value as a fraction of the base value.
#include "engine/core/Object.h"
#include "game/core/gameplay/Actor.h"
#include "game/core/gameplay/FillBar.h"

namespace Core::GamePlay {

class ActorPlayer : public Actor<PlayerInfo> {
public:
    // Scene settings; either may be absent.
    void SetBars(FillBar* hpBar, FillBar* mpBar);

    void AdjustHp(float delta) override;
    void AdjustMp(float delta) override;

private:
    Engine::Ref<FillBar> _hpBar;
    Engine::Ref<FillBar> _mpBar;
};

}  // namespace Core::GamePlay
