#pragma once
// LoadingController: the boot scene's controller. On its first frame it applies the stored volumes and
// quality level (so a muted game starts muted, a game set to Low starts at Low), covers the screen with the
// scene-loading overlay, caps the frame rate at 60, switches the battle systems off and, after its wait,
// loads the login scene (the overlay stays up; the login screens take it down).
#include "game/core/scripts/Singleton.h"

namespace Vantor::Loading {

class LoadingController : public Core::DesignPattern::Singleton<LoadingController> {
public:
    static constexpr const char* SCENE_LOGIN = "VantorECS/Scenes/Login";
    static constexpr int TARGET_FRAME_RATE = 60;

    explicit LoadingController(float timeWait = 0.0f) : _timeWait(timeWait) {}

    void LoadScene();
    // Applies what "SETTING_INFO" holds to the sound manager and the engine's quality level.
    static void ApplyStoredSettings();

protected:
    void Start() override;

private:
    float _timeWait;  // seconds of game time before the login scene loads
};

}  // namespace Vantor::Loading
