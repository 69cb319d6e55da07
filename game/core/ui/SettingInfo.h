#pragma once
// The settings kept on this device under "SETTING_INFO": the three volumes (0..1) and the quality level.
#include "engine/core/Json.h"

namespace Core::Setting {

struct SettingInfo {
    float VolumeSound = 1.0f;
    float VolumeVfx = 1.0f;
    float VolumeMusic = 1.0f;
    int Quality = 0;
};
VANTOR_JSON(SettingInfo, VolumeSound, VolumeVfx, VolumeMusic, Quality)

}  // namespace Core::Setting
