/*
 * Loads the player's data once, then leads from the hub into the gameplay scene through SceneMN.
 */
#include "game/main/HubStandIn.h"

#include "engine/core/Log.h"
#include "game/core/mn/SceneMN.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/main/VantorResourcesMN.h"

namespace Vantor::Main {

void HubStandIn::Awake() {
    Singleton::Awake();
    if (Instance().Get() != this) return;
    // The flag is static and outlives the scene, while the button belongs to this instance, so its
    // listener is added on each entry.
    if (!_isInit) {
        VantorResourcesMN::LoadResources();
        Map::UIMapController::Init();
        _isInit = true;
    }
    if (_btnPlay) _btnPlay->OnClick.AddListener([this] { Play(); });
}

void HubStandIn::Play() {
    Engine::Log::Info("Play: a match on the current map");
    Core::Scenes::SceneMN::LoadSceneAsync(SCENE_GAMEPLAY, Core::Loading::TypeLoading::SceneLoading);
}

}  // namespace Vantor::Main
