/*
 * Finds clips by scanning the sound table from the top, so row order decides between several
 * matches. An empty string tells the caller there is no clip. Validate goes through the whole
 * table and reports each bad field by its row index.
 */
#include "game/core/sound/SoundData.h"

#include <algorithm>
#include <string>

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
        // The first row with the id decides: when its scene list leaves out the active scene,
        // later rows with the same id are not tried.
        return {};
    }
    return {};
}

std::string SoundData::GetMusicClip(std::string_view sceneName) const {
    // A separate first pass lets a row listing the scene win over an earlier Music row, whatever
    // its own type.
    for (const auto& row : SoundInfos)
        if (Lists(row, sceneName)) return row.Clip;
    for (const auto& row : SoundInfos)
        if (row.TypeSound == TypeSound::Music) return row.Clip;
    return {};
}

void Validate(const SoundData& data, Engine::ValidationReport& report) {
    for (size_t i = 0; i < data.SoundInfos.size(); ++i) {
        const SoundInfo& row = data.SoundInfos[i];
        std::string field = "SoundInfos[" + std::to_string(i) + "]";
        if (row.Id.empty()) report.Error(field + ".Id", "is empty");
        int type = static_cast<int>(row.TypeSound);
        if (type < 0 || type > 2) report.Error(field + ".TypeSound", "{} is not 0, 1 or 2", type);
    }
}

}  // namespace Core::Sound
