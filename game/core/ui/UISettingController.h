#pragma once
// The framework's settings panel: a mute toggle and a volume slider per sound channel, the quality level,
// link buttons and a logout with confirmation. Settings are read from "SETTING_INFO" each time the panel
// is set up and stored there when it closes. Every widget may be absent.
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
#include "game/core/ui/UIPanelController.h"

namespace Core::Setting {

// What the builder hands the panel, before its creation step.
struct SettingWidgets {
    Engine::Ref<Engine::Toggle> MuteSound, MuteMusic, MuteVfx;
    Engine::Ref<Engine::Slider> SliderSound, SliderMusic, SliderVfx;
    Engine::Ref<Engine::Dropdown> DropdownQuality;
    Engine::Ref<Engine::Button> Logout, ConfirmLogout, CancelLogout;
    Engine::Ref<Engine::Node> PanelConfirmLogout;
    std::string SceneLogin;
    std::vector<Core::Extension::KeyValuePairExtension<Engine::Ref<Engine::Button>, std::string>> BtnUrls;
};

class UISettingController : public Core::UI::UIPanelController<UISettingController> {
public:
    static constexpr const char* KEY_SETTING_INFO = "SETTING_INFO";

    void SetWidgets(SettingWidgets widgets) { _widgets = std::move(widgets); }
    const SettingInfo& Info() const { return _settingInfo; }

    void ClosePanel() override;

protected:
    void Awake() override;
    void SetUp() override;
    virtual void SaveData();
    virtual void ChangeQuality(int index);
    virtual void Logout();

private:
    void ChangeVolume(Core::Sound::TypeSound channel, float value);
    void Mute(Core::Sound::TypeSound channel, bool isMute);
    float& StoredVolume(Core::Sound::TypeSound channel);
    Engine::Slider* SliderOf(Core::Sound::TypeSound channel) const;

    SettingWidgets _widgets;
    SettingInfo _settingInfo;
};

}  // namespace Core::Setting
