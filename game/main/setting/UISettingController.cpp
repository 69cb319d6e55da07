/*
 * Carries widget changes to the sound manager and quality level and mirrors them in _settingInfo,
 * the state its methods share. Awake attaches the listeners, SetUp loads the stored settings and
 * pushes them through the widgets, and ClosePanel writes them back. Slider moves end in
 * ChangeVolume, toggles in Mute, which also drives the slider. Logout drops the login's state
 * before asking for the login scene.
 */
#include "game/main/setting/UISettingController.h"

#include <utility>

#include "engine/device/UrlOpener.h"
#include "engine/render/QualityLevel.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/hub/MainController.h"

namespace Vantor::Setting {

using Core::Sound::SoundMN;
using Core::Sound::TypeSound;

void UISettingController::Awake() {
    UIResourcePanelController::Awake();
    // Listeners that call the screen test this reference first, so an event arriving after the
    // screen is gone does nothing.
    Engine::Ref<UISettingController> self(this);
    const std::pair<Engine::Toggle*, TypeSound> toggles[] = {
        {_tglMuteMusic.Get(), TypeSound::Music}, {_tglMuteSound.Get(), TypeSound::Sound}, {_tglMuteVfx.Get(), TypeSound::Vfx}};
    // The init-capture copies the channel into the listener, which outlives this loop and the
    // local array.
    for (const auto& [toggle, channel] : toggles)
        if (toggle) toggle->OnValueChanged.AddListener([self, channel = channel](bool on) {
                if (self) self->Mute(channel, on);
            });
    const std::pair<Engine::Slider*, TypeSound> sliders[] = {
        {_sliderMusic.Get(), TypeSound::Music}, {_sliderSound.Get(), TypeSound::Sound}, {_sliderVfx.Get(), TypeSound::Vfx}};
    for (const auto& [slider, channel] : sliders)
        if (slider) slider->OnValueChanged.AddListener([self, channel = channel](float value) {
                if (self) self->ChangeVolume(channel, value);
            });
    for (const auto& row : _btnUrls)
        if (Engine::Button* button = row.Key.Get())
            button->OnClick.AddListener([url = row.Value] { Engine::UrlOpener::Open(url); });
    if (Engine::Dropdown* quality = _dropdownQuality.Get()) quality->OnValueChanged.AddListener([self](int index) {
            if (self) self->ChangeQuality(index);
        });
    auto showConfirm = [self](bool shown) {
        return [self, shown] {
            if (self && self->_panelConfirmLogout) self->_panelConfirmLogout->SetActive(shown);
        };
    };
    if (Engine::Button* logout = _btnLogout.Get()) logout->OnClick.AddListener(showConfirm(true));
    if (Engine::Button* cancel = _btnCancelLogout.Get()) cancel->OnClick.AddListener(showConfirm(false));
    if (Engine::Button* confirm = _btnConfirmLogout.Get()) confirm->OnClick.AddListener([self] {
            if (self) self->Logout();
        });
}

void UISettingController::SetUp() {
    UIResourcePanelController::SetUp();
    _settingInfo =
        Core::Extension::PlayerPrefsExtension::GetObject<SettingInfo>(KEY_SETTING_INFO).value_or(SettingInfo{});
    const SettingInfo stored = _settingInfo;  // the handlers below change _settingInfo as they run
    const std::pair<Engine::Toggle*, float> toggles[] = {
        {_tglMuteSound.Get(), stored.VolumeSound}, {_tglMuteMusic.Get(), stored.VolumeMusic}, {_tglMuteVfx.Get(), stored.VolumeVfx}};
    // Toggles go before sliders because a toggle's handler, Mute, puts its slider at 0 or 1. With
    // a stored music volume of 0.4, unmuting may leave 1, and the slider pass then brings back 0.4
    // from the copy.
    for (const auto& [toggle, volume] : toggles)
        if (toggle) toggle->SetIsOn(volume == 0.0f);
    const std::pair<Engine::Slider*, float> sliders[] = {
        {_sliderSound.Get(), stored.VolumeSound}, {_sliderMusic.Get(), stored.VolumeMusic}, {_sliderVfx.Get(), stored.VolumeVfx}};
    for (const auto& [slider, volume] : sliders)
        if (slider) slider->SetValue(volume);
    if (Engine::Dropdown* quality = _dropdownQuality.Get()) quality->SetValue(stored.Quality);
}

float& UISettingController::StoredVolume(TypeSound channel) { return _settingInfo.Volume(channel); }

Engine::Slider* UISettingController::SliderOf(TypeSound channel) const {
    switch (channel) {
        case TypeSound::Music: return _sliderMusic.Get();
        case TypeSound::Vfx: return _sliderVfx.Get();
        case TypeSound::Sound: break;
    }
    return _sliderSound.Get();
}

void UISettingController::ChangeVolume(TypeSound channel, float value) {
    SoundMN::SetVolume(channel, value);
    StoredVolume(channel) = value;
}

// The former volume is not remembered: a slider at 0.3 goes to 0 when muted and to 1 when unmuted.
// SetValue may reach ChangeVolume through the slider's listener, so the stored value is written
// last.
void UISettingController::Mute(TypeSound channel, bool isMute) {
    SoundMN::MuteVolume(channel, isMute);
    Engine::Slider* slider = SliderOf(channel);
    if (slider) {
        // A muted channel's slider is locked, so dragging it can't raise the volume while the
        // toggle says muted.
        slider->Interactable = !isMute;
        slider->SetValue(isMute ? 0.0f : 1.0f);
    }
    // What now plays is stored: nothing when muted, the slider's volume (full without one) when not.
    StoredVolume(channel) = isMute ? 0.0f : (slider ? slider->Value() : 1.0f);
}

void UISettingController::ChangeQuality(int index) {
    // The dropdown's index is used as the quality level unchanged, so its options must be in the
    // order of the levels.
    Engine::QualityLevel::Set(index);
    _settingInfo.Quality = index;
}

void UISettingController::ClosePanel() {
    // Written before the base closes, so the save doesn't depend on what closing does to this
    // screen.
    Core::Extension::PlayerPrefsExtension::SetObject(KEY_SETTING_INFO, _settingInfo);
    UIResourcePanelController::ClosePanel();
}

void UISettingController::Logout() {
    Main::MainController::UnInit();
    Main::VantorResourcesMN::RemoveAllActionResourceValueChanged();
    // Turned off before the login scene is requested, so that scene finds auto-login already off.
    Core::PlayFab::PlayFabMN::SetAutoLogin(false);
    Core::PlayFab::PlayFabMN::EndSession();
    Core::Scenes::SceneMN::LoadSceneAsync(_sceneLogin, Core::Loading::TypeLoading::None);
}

}  // namespace Vantor::Setting
