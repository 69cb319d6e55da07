#pragma once
// The first scene's init object: when created it builds every framework manager from its list as its own
// children (in list order), and on its first frame it waits TimeWait seconds of game time and loads the
// next scene. Mark it to survive loads (SetDestroyOnLoad(false) in the scene builder) so the managers do.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/scripts/Singleton.h"

namespace Core::Init {

class InitMN : public Core::DesignPattern::Singleton<InitMN> {
public:
    InitMN(std::vector<Engine::Prefab> coreMNs, std::string sceneLoad, float timeWait = 1.0f);

    // Starts the wait afresh (a running one is dropped): the scene loads `time` seconds from now.
    void SetTimeWait(float time);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Waiting();

    std::vector<Engine::Prefab> _coreMNs;
    std::string _sceneLoad;
    float _timeWait;
    Engine::RoutineId _waiting = 0;
};

}  // namespace Core::Init
