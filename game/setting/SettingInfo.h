#pragma once
// SettingInfo: the player's settings kept on the device under "SETTING_INFO": the three volumes (0..1) and
// the graphics quality level.
#include "engine/core/Json.h"

namespace Vantor::Setting {

struct SettingInfo {
    static constexpr const char* KEY_SETTING_INFO = "SETTING_INFO";

    float VolumeSound = 1.0f;
    float VolumeVfx = 1.0f;
    float VolumeMusic = 1.0f;
    int Quality = 0;

    // The stored settings, or the defaults when there are none (or they do not read, logged).
    static SettingInfo Load();
    // Sets the sound manager's three channels to the stored volumes.
    void ApplyVolumes() const;
};
VANTOR_JSON(SettingInfo, VolumeSound, VolumeVfx, VolumeMusic, Quality)

}  // namespace Vantor::Setting
