/*
 * Keeps each channel's volume in decibels and turns it into a linear gain when asked. Setting by
 * parameter name ends in SetVolumeDb too, so the audio layer hears of a change either way.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace Engine {

float Mixer::DbToGain(float db) {
    if (!(db > SILENT_DB)) return 0.0f;  // NaN too
    // 0 dB gives 1, -20 dB gives 0.1; anything above 0 dB is held at 1.
    return std::clamp(std::pow(10.0f, db / 20.0f), 0.0f, 1.0f);
}

void Mixer::SetVolumeDb(MixerChannel channel, float db) {
    if (Index(channel) >= _db.size()) return;
    _db[Index(channel)] = db;
    // Told after the store, because a backend may read Gain again in response.
    Audio::OnChannelGainChanged(channel);
}

float Mixer::Gain(MixerChannel channel) const {
    if (Index(channel) >= _db.size()) return 0.0f;
    return DbToGain(_db[Index(channel)]);
}

void Mixer::ExposeParameter(std::string name, MixerChannel channel) {
    // Exposing a known name again redirects it, so names stay unique.
    for (auto& p : _parameters)
        if (p.first == name) {
            p.second = channel;
            return;
        }
    _parameters.emplace_back(std::move(name), channel);
}

bool Mixer::SetFloat(std::string_view name, float db) {
    for (auto& p : _parameters)
        if (p.first == name) {
            SetVolumeDb(p.second, db);
            return true;
        }
    return false;
}

bool Mixer::GetFloat(std::string_view name, float& db) const {
    for (auto& p : _parameters)
        if (p.first == name) {
            db = VolumeDb(p.second);
            return true;
        }
    return false;
}

}  // namespace Engine
