#pragma once
// GameResourceInfo: one named numeric resource of the player (gold, energy...), kept as the backend user-data
// record under its Key: an optional hard cap, an optional recovery over real time and listeners told the
// signed amount of every Adjust. Amounts are doubles in memory (whole-number increments stay exact far past
// what a float holds) and JSON numbers in the record. Main thread.
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"

namespace Core::GameResources {

class GameResourceInfo {
public:
    std::string Name;
    std::string Key;
    double Value = 0;
    double InitValue = 0;                    // given when no record exists
    double MaxValue = 0;                     // cap of Set; <= 0: no cap and no floor
    double RecoveryValue = 0;                // regained per RecoveryRate seconds; <= 0: no recovery
    double RecoveryRate = 0;                 // seconds per RecoveryValue, and the recovery loop's period
    double MaxValueRecovery = 0;             // recovery stops here; <= 0: no ceiling
    Engine::UiEvent<double> OnValueChanged;  // listeners get the change amount; not stored
    Engine::DateTime LastTimeRecovery;       // UTC time of the last recovery step
    bool IsAutoSave = true;                  // every Set stores the record

    GameResourceInfo();
    virtual ~GameResourceInfo() = default;
    GameResourceInfo(const GameResourceInfo&) = default;
    GameResourceInfo& operator=(const GameResourceInfo&) = default;

    // Set(Value + amount), then the listeners with `amount`; a throwing listener is logged, the rest still
    // run.
    virtual void Adjust(double amount);
    // Value = value, clamped to [0, MaxValue] when MaxValue > 0; saved when IsAutoSave. No listeners.
    virtual void Set(double value);
    // Adds what the time since LastTimeRecovery earned (within MaxValueRecovery) and restamps.
    virtual void Recovery();
    // Recovery every RecoveryRate seconds of game time for as long as its owner lives; ends at once when this
    // object's loop already runs or there is nothing to recover.
    virtual Engine::Routine RecoveryCoroutine();
    virtual void Save();
    // Reads the cached record over the stored fields (keeping this object and its listeners); without a
    // record, Value = InitValue and saves.
    virtual void Load();

    bool IsRecovering() const { return _isRecovering; }

private:
    // A positive RecoveryValue needs a positive RecoveryRate; otherwise logged once, and false.
    bool HasUsableRate();

    bool _isRecovering = false;
    bool _badRateLogged = false;
};

// The stored record: everything but the listeners and the loop's flags.
VANTOR_JSON(GameResourceInfo, Name, Key, Value, InitValue, MaxValue, RecoveryValue, RecoveryRate,
            MaxValueRecovery, LastTimeRecovery, IsAutoSave)

}  // namespace Core::GameResources
