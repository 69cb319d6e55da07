#pragma once
// Scene loading with the loading overlay: LoadSceneAsync shows the overlay of the kind asked (none for
// None), starts the ordinary replacing load and gives its operation, which completes once the new scene is
// the active one, whether it was asked for by name or by path. The overlay stays open; the new scene
// closes it.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/TypeLoading.h"

namespace Core::Scenes {

class SceneMN : public Core::DesignPattern::Singleton<SceneMN> {
public:
    static std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(
        const std::string& scene, Core::Loading::TypeLoading typeLoading = Core::Loading::TypeLoading::None);
};

}  // namespace Core::Scenes
