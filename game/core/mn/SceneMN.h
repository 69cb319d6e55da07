#pragma once
// Scene loading with the loading overlay: LoadSceneAsync shows the overlay of the kind asked (none for
// None), starts the ordinary replacing load and gives an operation that completes once the active scene's
// path equals the text asked (checked every frame by the live scene manager). A scene name that is not
// the path never completes it. The overlay stays open; the new scene closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/TypeLoading.h"

namespace Core::Scenes {

class SceneMN : public Core::DesignPattern::Singleton<SceneMN> {
public:
    static std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(
        const std::string& scene, Core::Loading::TypeLoading typeLoading = Core::Loading::TypeLoading::None);

protected:
    void Update() override;

private:
    struct Pending {
        std::string Scene;
        std::shared_ptr<Engine::AsyncOperation> Operation;
    };
    static inline std::vector<Pending> _pending;
};

}  // namespace Core::Scenes
