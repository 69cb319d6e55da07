#pragma once
// The backend used without an audio device (tests, CI, headless runs).
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// One play request as the silent backend saw it.
struct AudioPlayRecord {
    std::string Clip;
    MixerChannel Channel;
    bool Loop;
    float Gain;         // source volume
    float ChannelGain;  // mixer channel gain at the time
    bool Missing;       // the clip's file was not there
};

// Records every play and stop and plays nothing. Looping voices count as playing until stopped; one-shot
// voices end at once.
class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(const Mixer& mixer) : _mixer(mixer) {}

    bool IsSilent() const override { return true; }
    bool Load(AudioClip& clip, std::string& error) override;
    void Unload(AudioClip&) override {}
    VoiceId Play(const AudioClip& clip, MixerChannel channel, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId, float) override {}
    void ChannelGainChanged(MixerChannel, float) override {}

    const std::vector<AudioPlayRecord>& Plays() const { return _plays; }
    int StopCount() const { return _stops; }
    // The clip a looping voice of the channel plays now ("" when none).
    std::string Looping(MixerChannel channel) const;
    void ClearRecords();

private:
    struct Voice {
        VoiceId Id;
        std::string Clip;
        MixerChannel Channel;
    };
    const Mixer& _mixer;
    std::vector<AudioPlayRecord> _plays;
    std::vector<Voice> _looping;
    int _stops = 0;
    VoiceId _next = 1;
};

}  // namespace Engine
