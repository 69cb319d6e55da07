/*
 * Extends the base health and mana changes so that each also refreshes its bar.
 */
#include "game/core/gameplay/ActorPlayer.h"

namespace Core::GamePlay {

void ActorPlayer::SetBars(FillBar* hpBar, FillBar* mpBar) {
    _hpBar = Engine::Ref<FillBar>(hpBar);
    _mpBar = Engine::Ref<FillBar>(mpBar);
}

void ActorPlayer::AdjustHp(float delta) {
    // The base call caps the value first: 90 of 100 plus 30 fills the bar to 1, not 1.2.
    Actor::AdjustHp(delta);
    if (FillBar* bar = _hpBar.Get()) bar->SetFill(_currentInfo.Hp / _info.Hp);
}

void ActorPlayer::AdjustMp(float delta) {
    Actor::AdjustMp(delta);
    if (FillBar* bar = _mpBar.Get()) bar->SetFill(_currentInfo.Mp / _info.Mp);
}

}  // namespace Core::GamePlay
