#pragma once
// Plays through SDL2_mixer: one mixer channel per voice, volume = source gain x channel gain.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(const Mixer& mixer, std::string& error);
    ~SdlAudioBackend() override;

    bool IsSilent() const override { return false; }
    bool Load(AudioClip& clip, std::string& error) override;
    void Unload(AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, MixerChannel channel, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void ChannelGainChanged(MixerChannel channel, float channelGain) override;

private:
    explicit SdlAudioBackend(const Mixer& mixer) : _mixer(mixer) {}
    struct Voice {
        VoiceId Id = 0;  // 0: free
        MixerChannel Channel = MixerChannel::Sound;
        float Gain = 1.0f;
    };
    void Apply(int channel);

    const Mixer& _mixer;
    std::vector<Voice> _voices;  // by SDL_mixer channel
    VoiceId _next = 1;
};

}  // namespace Engine
