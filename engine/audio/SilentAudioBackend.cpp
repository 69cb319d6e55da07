/*
 * Stands in for a device by recording requests, and keeps a list only of looping voices, which is
 * what IsPlaying and Looping consult.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

bool SilentAudioBackend::Load(AudioClip& clip, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(clip.Path, ec)) return true;
    error = "no such file";
    return false;
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, MixerChannel channel, float gain, bool loop) {
    // A missing clip is recorded and gets an id like any other.
    _plays.push_back({clip.Name, channel, loop, gain, _mixer.Gain(channel), clip.Missing});
    VoiceId id = _next++;
    if (loop) _looping.push_back({id, clip.Name, channel});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (voice == 0) return;
    // Counts every nonzero id, even one that is unknown or already stopped.
    ++_stops;
    std::erase_if(_looping, [voice](const Voice& v) { return v.Id == voice; });
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return std::any_of(_looping.begin(), _looping.end(), [voice](const Voice& v) { return v.Id == voice; });
}

std::string SilentAudioBackend::Looping(MixerChannel channel) const {
    // Searched from the back, so the newest loop on the channel wins.
    for (auto it = _looping.rbegin(); it != _looping.rend(); ++it)
        if (it->Channel == channel) return it->Clip;
    return {};
}

void SilentAudioBackend::ClearRecords() {
    // Looping voices and the id counter are left alone.
    _plays.clear();
    _stops = 0;
}

}  // namespace Engine
