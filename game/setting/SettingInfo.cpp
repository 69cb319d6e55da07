/*
 * Reads the settings from device storage, falling back to full volumes and quality 0, and passes
 * the three volumes to the sound manager; Quality is not applied here.
 */
#include "game/setting/SettingInfo.h"

#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"

namespace Vantor::Setting {

SettingInfo SettingInfo::Load() {
    return Core::Extension::PlayerPrefsExtension::GetObject<SettingInfo>(KEY_SETTING_INFO)
        .value_or(SettingInfo{});
}

void SettingInfo::ApplyVolumes() const {
    using Core::Sound::SoundMN;
    using Core::Sound::TypeSound;
    SoundMN::SetVolume(TypeSound::Sound, VolumeSound);
    SoundMN::SetVolume(TypeSound::Music, VolumeMusic);
    SoundMN::SetVolume(TypeSound::Vfx, VolumeVfx);
}

}  // namespace Vantor::Setting
