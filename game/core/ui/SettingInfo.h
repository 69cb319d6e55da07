#pragma once
// The settings kept on this device under "SETTING_INFO": the three volumes (0..1) and the quality level.
#include "engine/core/Json.h"
#include "game/core/sound/TypeSound.h"

namespace Core::Setting {

struct SettingInfo {
    float VolumeSound = 1.0f;
    float VolumeVfx = 1.0f;
    float VolumeMusic = 1.0f;
    int Quality = 0;

    // The stored volume of a sound channel.
    float& Volume(Core::Sound::TypeSound channel) {
        switch (channel) {
            case Core::Sound::TypeSound::Music: return VolumeMusic;
            case Core::Sound::TypeSound::Vfx: return VolumeVfx;
            case Core::Sound::TypeSound::Sound: break;
        }
        return VolumeSound;
    }
};
VANTOR_JSON(SettingInfo, VolumeSound, VolumeVfx, VolumeMusic, Quality)

}  // namespace Core::Setting
