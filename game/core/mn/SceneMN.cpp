#include "game/core/mn/SceneMN.h"

#include "engine/core/Runtime.h"
#include "game/core/ui/UILoadingMN.h"

namespace Core::Scenes {

std::shared_ptr<Engine::AsyncOperation> SceneMN::LoadSceneAsync(const std::string& scene,
                                                                Core::Loading::TypeLoading typeLoading) {
    if (typeLoading != Core::Loading::TypeLoading::None) Core::Loading::UILoadingMN::OpenLoading(typeLoading);
    // The engine's own load operation: it completes when the scene is active, by name or by path alike.
    return Engine::Runtime::Current().LoadSceneAsync(scene);
}

}  // namespace Core::Scenes
