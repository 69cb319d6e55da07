#include "game/core/mn/SceneMN.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/ui/UILoadingMN.h"

namespace Core::Scenes {

std::shared_ptr<Engine::AsyncOperation> SceneMN::LoadSceneAsync(const std::string& scene,
                                                                Core::Loading::TypeLoading typeLoading) {
    if (typeLoading != Core::Loading::TypeLoading::None) Core::Loading::UILoadingMN::OpenLoading(typeLoading);
    Engine::Runtime::Current().LoadSceneAsync(scene);
    auto operation = std::make_shared<Engine::AsyncOperation>();
    if (!HasInstance())
        Engine::Log::Warning("Scene load of '{}' started without a scene manager to follow it", scene);
    _pending.push_back({scene, operation});
    return operation;
}

void SceneMN::Update() {
    if (_pending.empty()) return;
    const Engine::SceneDefinition* active = GetNode().GetRuntime().ActiveScene();
    if (!active) return;
    for (size_t i = 0; i < _pending.size();) {
        if (_pending[i].Scene == active->Path) {
            auto operation = std::move(_pending[i].Operation);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            operation->Complete();
        } else {
            ++i;
        }
    }
}

}  // namespace Core::Scenes
