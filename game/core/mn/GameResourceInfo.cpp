#include "game/core/mn/GameResourceInfo.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/mn/PlayFabMN.h"

namespace Core::GameResources {

GameResourceInfo::GameResourceInfo() : LastTimeRecovery(Engine::Time::UtcNow()) {}

void GameResourceInfo::Adjust(double amount) {
    Set(Value + amount);
    // Each listener runs under the event's guard: one that throws is logged as an error and the others run.
    OnValueChanged.Invoke(amount);
}

void GameResourceInfo::Set(double value) {
    Value = value;
    if (MaxValue > 0) Value = value < 0 ? 0 : (value > MaxValue ? MaxValue : value);
    if (IsAutoSave) Save();
}

bool GameResourceInfo::HasUsableRate() {
    if (RecoveryRate > 0) return true;
    if (!_badRateLogged) {
        Engine::Log::Error(
            "Resource {} recovers {} every {} s: the rate must be above 0; it does not recover", Key,
            RecoveryValue, RecoveryRate);
        _badRateLogged = true;
    }
    return false;
}

void GameResourceInfo::Recovery() {
    if (RecoveryValue <= 0 || !HasUsableRate()) return;
    const Engine::DateTime now = Engine::Time::UtcNow();
    const double seconds = std::chrono::duration<double>(now - LastTimeRecovery).count();
    double amount = seconds * RecoveryValue / RecoveryRate;
    if (MaxValueRecovery > 0 && Value + amount > MaxValueRecovery) amount = MaxValueRecovery - Value;
    // The stamp moves before the save, so the stored record never pairs the new value with the old stamp
    // (which would count the last interval again after a restart).
    LastTimeRecovery = now;
    if (amount > 0) {
        Adjust(amount);
    }
}

Engine::Routine GameResourceInfo::RecoveryCoroutine() {
    if (_isRecovering || RecoveryValue <= 0 || !HasUsableRate()) co_return;
    _isRecovering = true;
    for (;;) {
        Recovery();
        co_await Engine::Wait(static_cast<float>(RecoveryRate));
    }
}

void GameResourceInfo::Save() {
    Core::PlayFab::PlayFabMN::SetUserData(Key, *this);
}

void GameResourceInfo::Load() {
    const std::string text = Core::PlayFab::PlayFabMN::GetJsonUserData(Key);
    if (text.empty()) {
        Value = InitValue;
        Save();
        return;
    }
    // A record that does not read leaves this object as it was (and the record in place), logged.
    Engine::Json::FromText(text, *this, "Resource record " + Key);
}

}  // namespace Core::GameResources
