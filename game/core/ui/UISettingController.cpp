/*
 * Connects the settings widgets to the sound manager, the engine's quality level and one settings
 * record in memory, _settingInfo. Awake attaches the handlers, and SetUp loads the record and
 * pushes its values into the widgets, whose change events run those same handlers. User changes
 * take the same path, and ClosePanel writes the record back. The handlers have to be attached
 * before SetUp runs, or the loaded values would move the widgets without being applied.
 */
#include "game/core/ui/UISettingController.h"

#include "engine/device/UrlOpener.h"
#include "engine/render/QualityLevel.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"

namespace Core::Setting {

using Core::Sound::SoundMN;
using Core::Sound::TypeSound;

void UISettingController::Awake() {
    UIPanelController::Awake();
    Engine::Ref<UISettingController> self(this);
    // Handlers reach the panel through a handle: a widget that outlives it does nothing.
    auto bind = [self](auto&& action) {
        // The generic argument list lets one wrapper serve events that pass a bool, a float, an
        // index or nothing.
        return [self, action](auto... args) {
            if (UISettingController* panel = self.Get()) action(*panel, args...);
        };
    };
    const std::pair<Engine::Ref<Engine::Toggle>, TypeSound> toggles[] = {
        {_widgets.MuteSound, TypeSound::Sound}, {_widgets.MuteMusic, TypeSound::Music}, {_widgets.MuteVfx, TypeSound::Vfx}};
    // The handler owns a copy of the channel, since the table it comes from is gone once Awake
    // returns.
    for (const auto& [toggle, channel] : toggles)
        if (Engine::Toggle* t = toggle.Get())
            t->OnValueChanged.AddListener(bind([channel = channel](UISettingController& p, bool on) { p.Mute(channel, on); }));
    const std::pair<Engine::Ref<Engine::Slider>, TypeSound> sliders[] = {
        {_widgets.SliderSound, TypeSound::Sound}, {_widgets.SliderMusic, TypeSound::Music}, {_widgets.SliderVfx, TypeSound::Vfx}};
    for (const auto& [slider, channel] : sliders)
        if (Engine::Slider* s = slider.Get())
            s->OnValueChanged.AddListener(
                bind([channel = channel](UISettingController& p, float v) { p.ChangeVolume(channel, v); }));
    // The address is copied into the handler, which needs no handle because it never touches the
    // panel.
    for (const auto& row : _widgets.BtnUrls)
        if (Engine::Button* button = row.Key.Get())
            button->OnClick.AddListener([url = row.Value] { Engine::UrlOpener::Open(url); });
    if (Engine::Dropdown* dropdown = _widgets.DropdownQuality.Get())
        dropdown->OnValueChanged.AddListener(bind([](UISettingController& p, int index) { p.ChangeQuality(index); }));
    if (Engine::Button* logout = _widgets.Logout.Get())
        logout->OnClick.AddListener(bind([](UISettingController& p) {
            if (Engine::Node* confirm = p._widgets.PanelConfirmLogout.Get()) confirm->SetActive(true);
        }));
    if (Engine::Button* cancel = _widgets.CancelLogout.Get())
        cancel->OnClick.AddListener(bind([](UISettingController& p) {
            if (Engine::Node* confirm = p._widgets.PanelConfirmLogout.Get()) confirm->SetActive(false);
        }));
    if (Engine::Button* confirm = _widgets.ConfirmLogout.Get())
        confirm->OnClick.AddListener(bind([](UISettingController& p) { p.Logout(); }));
}

void UISettingController::SetUp() {
    UIPanelController::SetUp();
    // With nothing stored yet, the defaults of SettingInfo apply.
    _settingInfo = Core::Extension::PlayerPrefsExtension::GetObject<SettingInfo>(KEY_SETTING_INFO).value_or(SettingInfo{});
    const SettingInfo stored = _settingInfo;  // the handlers below change _settingInfo as they run
    const std::pair<Engine::Ref<Engine::Toggle>, float> toggles[] = {
        {_widgets.MuteSound, stored.VolumeSound}, {_widgets.MuteMusic, stored.VolumeMusic}, {_widgets.MuteVfx, stored.VolumeVfx}};
    // Mute stores exactly 0.0f, so the exact comparison is enough. A slider dragged down to 0 also
    // comes back as a muted toggle.
    for (const auto& [toggle, volume] : toggles)
        if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(volume == 0.0f);
    const std::pair<Engine::Ref<Engine::Slider>, float> sliders[] = {
        {_widgets.SliderSound, stored.VolumeSound}, {_widgets.SliderMusic, stored.VolumeMusic}, {_widgets.SliderVfx, stored.VolumeVfx}};
    // Sliders have to follow the toggles. With a stored volume of 0.5, a toggle event for "not
    // muted" makes Mute write 1.0 to the record and the slider, and this pass then brings both
    // back to 0.5.
    for (const auto& [slider, volume] : sliders)
        if (Engine::Slider* s = slider.Get()) s->SetValue(volume);
    if (Engine::Dropdown* dropdown = _widgets.DropdownQuality.Get()) dropdown->SetValue(stored.Quality);
}

// Returns a reference into _settingInfo, so assigning to the result changes the record itself.
float& UISettingController::StoredVolume(TypeSound channel) { return _settingInfo.Volume(channel); }

Engine::Slider* UISettingController::SliderOf(TypeSound channel) const {
    switch (channel) {
        case TypeSound::Music: return _widgets.SliderMusic.Get();
        case TypeSound::Vfx: return _widgets.SliderVfx.Get();
        case TypeSound::Sound: break;
    }
    // The Sound case breaks out to here, so a value outside the enum also gets the sound slider.
    return _widgets.SliderSound.Get();
}

// The new volume is heard at once but reaches the record in memory only; SaveData makes it last.
void UISettingController::ChangeVolume(TypeSound channel, float value) {
    SoundMN::SetVolume(channel, value);
    StoredVolume(channel) = value;
}

// The volume from before muting is not kept: a channel at 0.3 that is muted and then unmuted ends
// at 1.0.
void UISettingController::Mute(TypeSound channel, bool isMute) {
    SoundMN::MuteVolume(channel, isMute);
    // The volume the sound manager now plays at: 0 muted, full volume unmuted.
    StoredVolume(channel) = isMute ? 0.0f : 1.0f;
    if (Engine::Slider* slider = SliderOf(channel)) {
        slider->Interactable = !isMute;
        // This can run ChangeVolume through the slider's own event. It passes the same 0 or 1 that
        // was just stored, so the record stays consistent.
        slider->SetValue(isMute ? 0.0f : 1.0f);
    }
}

// The dropdown index is used directly as the quality level, so the options must be listed in the
// order of the levels.
void UISettingController::ChangeQuality(int index) {
    Engine::QualityLevel::Set(index);
    _settingInfo.Quality = index;
}

void UISettingController::ClosePanel() {
    UIPanelController::ClosePanel();
    SaveData();
}

void UISettingController::SaveData() {
    Core::Extension::PlayerPrefsExtension::SetObject(KEY_SETTING_INFO, _settingInfo);
}

void UISettingController::Logout() {
    // Automatic login is switched off before the load begins, so the login scene already finds it
    // off.
    Core::PlayFab::PlayFabMN::SetAutoLogin(false);
    Core::Scenes::SceneMN::LoadSceneAsync(_widgets.SceneLogin, Core::Loading::TypeLoading::None);
}

}  // namespace Core::Setting
