/*
 * Runs the boot scene: Start restores the player's settings, raises the loading overlay and hands
 * over to the login scene through a delayed LoadScene. ApplyStoredSettings is static and touches
 * no member, so it works without an instance. The overlay opened here is not closed in this class;
 * UILoginController::Start closes it.
 */
#include "game/loading/LoadingController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/QualityLevel.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/SettingInfo.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/core/ui/UISettingController.h"
#include "game/gameplay/gameplay/GamePlayController.h"

namespace Vantor::Loading {

// Full volume and the default level when nothing valid is stored; a stored level the engine lacks gives its
// nearest.
void LoadingController::ApplyStoredSettings() {
    using Core::Setting::SettingInfo;
    using Core::Sound::SoundMN;
    using Core::Sound::TypeSound;
    // value_or turns a missing record into a default SettingInfo, so the calls below have values
    // to apply on a first run too.
    const SettingInfo info = Core::Extension::PlayerPrefsExtension::GetObject<SettingInfo>(
                                 Core::Setting::UISettingController::KEY_SETTING_INFO)
                                 .value_or(SettingInfo{});
    SoundMN::SetVolume(TypeSound::Sound, info.VolumeSound);
    SoundMN::SetVolume(TypeSound::Music, info.VolumeMusic);
    SoundMN::SetVolume(TypeSound::Vfx, info.VolumeVfx);
    Engine::QualityLevel::Set(info.Quality);
}

void LoadingController::Start() {
    // An instance that is not the registered singleton stops here, so a duplicate cannot schedule
    // a second scene load.
    if (Instance().Get() != this) return;
    ApplyStoredSettings();
    Core::Loading::UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    Invoke([this] { LoadScene(); }, _timeWait);
    GamePlay::GamePlayController::SetPauseSystem(true);
}

void LoadingController::LoadScene() {
    GetNode().GetRuntime().LoadSceneAsync(SCENE_LOGIN);
}

}  // namespace Vantor::Loading
