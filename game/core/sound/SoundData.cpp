#include "game/core/sound/SoundData.h"

#include <algorithm>

namespace Core::Sound {
namespace {
bool Lists(const SoundInfo& row, std::string_view scene) {
    return std::find(row.ScenePlays.begin(), row.ScenePlays.end(), scene) != row.ScenePlays.end();
}
}  // namespace

std::string SoundData::GetAudioClip(std::string_view id, std::string_view activeScene) const {
    for (const auto& row : SoundInfos) {
        if (row.Id != id) continue;
        if (row.ScenePlays.empty() || Lists(row, activeScene)) return row.Clip;
        return {};
    }
    return {};
}

std::string SoundData::GetMusicClip(std::string_view sceneName) const {
    for (const auto& row : SoundInfos)
        if (Lists(row, sceneName)) return row.Clip;
    for (const auto& row : SoundInfos)
        if (row.TypeSound == TypeSound::Music) return row.Clip;
    return {};
}

}  // namespace Core::Sound
