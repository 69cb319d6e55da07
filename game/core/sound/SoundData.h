#pragma once
// The sound table (data/sounds.json): named clips, the scenes a clip is limited to, the click clip.
// Clips are sound names (files <name>.wav in the sounds folder); an empty text is no clip.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/sound/TypeSound.h"

namespace Core::Sound {

struct SoundInfo {
    std::string Id;
    Core::Sound::TypeSound TypeSound = Core::Sound::TypeSound::Sound;
    std::string Clip;
    std::vector<std::string> ScenePlays;
};
VANTOR_JSON(SoundInfo, Id, TypeSound, Clip, ScenePlays)

struct SoundData {
    std::string ClipClick;
    std::vector<SoundInfo> SoundInfos;
    bool IsAutoAddClickSound = true;

    // The first row with this id (exact); its clip when it has no scene list or lists `activeScene`.
    std::string GetAudioClip(std::string_view id, std::string_view activeScene) const;
    // The first row listing the scene, else the first Music row, else no clip.
    std::string GetMusicClip(std::string_view sceneName) const;
    const std::string& GetDefaultClickClip() const { return ClipClick; }
};
VANTOR_JSON(SoundData, ClipClick, SoundInfos, IsAutoAddClickSound)

// Rows need an id and a known channel.
void Validate(const SoundData& data, Engine::ValidationReport& report);

}  // namespace Core::Sound
