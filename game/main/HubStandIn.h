#pragma once
// HubStandIn: the hub scene's controller until the hub's own screens exist: on the first entry after start-up
// it loads the player's resources and map progress (later entries, after a match, keep them), and its Play
// button starts a match on the current map.
#include "engine/ui/Button.h"
#include "game/core/scripts/Singleton.h"

namespace Vantor::Main {

class HubStandIn : public Core::DesignPattern::Singleton<HubStandIn> {
public:
    static constexpr const char* SCENE_GAMEPLAY = "VantorECS/Scenes/GamePlay";

    // Scene setting.
    Engine::Ref<Engine::Button> _btnPlay;

    void Play();
    // The next hub entry loads the resources again (after a logout).
    static void UnInit() { _isInit = false; }

protected:
    void Awake() override;

private:
    static inline bool _isInit = false;
};

}  // namespace Vantor::Main
