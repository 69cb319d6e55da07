/*
 * Builds the managers under its own node, then loads the next scene after a wait that SetTimeWait
 * can restart.
 */
#include "game/core/mn/InitMN.h"

namespace Core::Init {

InitMN::InitMN(std::vector<Engine::Prefab> coreMNs, std::string sceneLoad, float timeWait)
    : _coreMNs(std::move(coreMNs)), _sceneLoad(std::move(sceneLoad)), _timeWait(timeWait) {}

void InitMN::Awake() {
    Singleton::Awake();
    // Also on a duplicate: its managers then remove themselves as duplicates too.
    Engine::Runtime& runtime = GetNode().GetRuntime();
    for (const auto& prefab : _coreMNs) runtime.Instantiate(prefab, &GetNode());
}

void InitMN::Start() {
    SetTimeWait(_timeWait);
}

void InitMN::SetTimeWait(float time) {
    _timeWait = time;
    if (_waiting) StopRoutine(_waiting);
    _waiting = 0;
    _waiting = StartRoutine(Waiting());
}

Engine::Routine InitMN::Waiting() {
    co_await Engine::Wait(_timeWait);
    // Cleared before the load, so a later SetTimeWait does not try to stop a wait that has already
    // run out.
    _waiting = 0;
    GetNode().GetRuntime().LoadSceneAsync(_sceneLoad);
}

}  // namespace Core::Init
