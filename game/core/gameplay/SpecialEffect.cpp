/*
 * Runs a slow or a poison as one coroutine for each applied effect, started in ApplyEffect and
 * stopped in RemoveEffect. The record passed between them is their shared state: it carries the
 * running total of speed taken and the id of the coroutine.
 */
#include "game/core/gameplay/SpecialEffect.h"

#include "engine/core/Log.h"

namespace Core::GamePlay {

bool SpecialEffect::IsValid(const SpecialEffectInfo& info) const {
    int type = static_cast<int>(info.TypeSpecialEffect);
    if (type == static_cast<int>(TypeSpecialEffect::Slow) || type == static_cast<int>(TypeSpecialEffect::Poison))
        return true;
    Engine::Log::Error("Special effect '{}' has an unknown kind {}; not applied", info.ID, type);
    return false;
}

void SpecialEffect::ApplyEffect(const InfoPtr& info) {
    Effect::ApplyEffect(info);
    info->CurrentValueTotal = 0;  // this application's own slow, whatever the record carried in
    info->RunCoroutine = StartRoutine(Tick(info));
    RunAction(info->TypeSpecialEffect, *info);
}

Engine::Routine SpecialEffect::Tick(InfoPtr info) {
    const int ticks = info->NumberEffectTime;
    // With ValueEachTime 2, ValueIncreaseEachTime 1 and 3 ticks the amounts are 2, 3 and 4. A tick
    // count of 0 skips the loop, so the division below never sees it.
    for (int i = 0; i < ticks; ++i) {
        const float amount = info->ValueEachTime + info->ValueIncreaseEachTime * static_cast<float>(i);
        if (_status) {
            if (info->TypeSpecialEffect == TypeSpecialEffect::Slow) {
                info->CurrentValueTotal += amount;
                _status->AdjustMomentSpeed(-amount);
            } else {
                _status->AdjustHp(-amount);
            }
        }
        co_await Engine::Wait(info->Duration / static_cast<float>(ticks));
    }
}

void SpecialEffect::RemoveEffect(InfoPtr info) {
    // A record RemoveInfo refuses stops here, so its slow is not given back a second time.
    if (!RemoveInfo(info)) return;
    if (info->TypeSpecialEffect == TypeSpecialEffect::Slow && _status) _status->AdjustMomentSpeed(info->CurrentValueTotal);
    if (info->RunCoroutine != 0) StopRoutine(info->RunCoroutine);
    info->RunCoroutine = 0;
    RunActionRemove(info->TypeSpecialEffect, *info);
}

}  // namespace Core::GamePlay
