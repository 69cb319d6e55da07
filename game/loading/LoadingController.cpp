#include "game/loading/LoadingController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/setting/SettingInfo.h"

namespace Vantor::Loading {

void LoadingController::Start() {
    if (Instance().Get() != this) return;
    Setting::SettingInfo::Load().ApplyVolumes();
    Core::Loading::UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    Invoke([this] { LoadScene(); }, _timeWait);
    GamePlay::GamePlayController::SetPauseSystem(true);
}

void LoadingController::LoadScene() {
    GetNode().GetRuntime().LoadSceneAsync(SCENE_LOGIN);
}

}  // namespace Vantor::Loading
