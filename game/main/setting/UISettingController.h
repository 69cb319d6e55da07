#pragma once
// UISettingController: the hub's settings screen, opened from the top bar: a volume slider and a mute toggle per
// sound channel (music, sound, effects), the graphics quality, the game's link buttons and a logout with
// confirmation. It applies what is changed at once and stores it under "SETTING_INFO" on this device when it
// closes; each opening starts from what is stored. Made on demand; every widget may be left empty.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/core/sound/TypeSound.h"
#include "game/core/ui/SettingInfo.h"
#include "game/core/ui/UIResourcePanelController.h"

namespace Vantor::Setting {

using Core::Setting::SettingInfo;

class UISettingController : public Core::ResourcePanel::UIResourcePanelController<UISettingController> {
public:
    static constexpr const char* KEY_SETTING_INFO = "SETTING_INFO";

    // Scene settings.
    Engine::Ref<Engine::Toggle> _tglMuteSound;
    Engine::Ref<Engine::Toggle> _tglMuteMusic;
    Engine::Ref<Engine::Toggle> _tglMuteVfx;
    Engine::Ref<Engine::Slider> _sliderSound;
    Engine::Ref<Engine::Slider> _sliderMusic;
    Engine::Ref<Engine::Slider> _sliderVfx;
    Engine::Ref<Engine::Dropdown> _dropdownQuality;
    Engine::Ref<Engine::Button> _btnLogout;
    Engine::Ref<Engine::Button> _btnConfirmLogout;
    Engine::Ref<Engine::Button> _btnCancelLogout;
    Engine::Ref<Engine::Node> _panelConfirmLogout;
    std::string _sceneLogin;
    std::vector<Core::Extension::KeyValuePairExtension<Engine::Ref<Engine::Button>, std::string>> _btnUrls;

    // The settings being edited.
    const SettingInfo& Info() const { return _settingInfo; }

    void ChangeQuality(int index);
    // Leaves the hub for the login screen: the hub's per-login state and the resource listeners go, the saved
    // login no longer logs in by itself, and the backend session ends (so this device stops marking the
    // account as online here).
    void Logout();
    // Stores the settings, then closes.
    void ClosePanel() override;

protected:
    void Awake() override;
    void SetUp() override;

private:
    void ChangeVolume(Core::Sound::TypeSound channel, float value);
    void Mute(Core::Sound::TypeSound channel, bool isMute);
    float& StoredVolume(Core::Sound::TypeSound channel);
    Engine::Slider* SliderOf(Core::Sound::TypeSound channel) const;

    SettingInfo _settingInfo;
};

}  // namespace Vantor::Setting
