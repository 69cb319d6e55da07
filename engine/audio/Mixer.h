#pragma once
// The mixer: Sound, Music and Vfx channels, each with a volume in decibels (0 dB full, -80 dB and below
// silent), and named parameters exposed on channel volumes so settings can address them by name.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class MixerChannel { Sound = 0, Music = 1, Vfx = 2 };

class Mixer {
public:
    static constexpr float SILENT_DB = -80.0f;

    void SetVolumeDb(MixerChannel channel, float db);
    float VolumeDb(MixerChannel channel) const { return _db[Index(channel)]; }
    // Linear gain 0..1 of the channel.
    float Gain(MixerChannel channel) const;
    static float DbToGain(float db);

    void ExposeParameter(std::string name, MixerChannel channel);
    // False (nothing changed) when no parameter has the name.
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;

private:
    static size_t Index(MixerChannel channel) { return static_cast<size_t>(channel); }
    std::array<float, 3> _db{0.0f, 0.0f, 0.0f};
    std::vector<std::pair<std::string, MixerChannel>> _parameters;
};

}  // namespace Engine
