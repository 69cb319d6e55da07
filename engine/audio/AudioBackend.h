#pragma once
// Where sounds go: SDL2_mixer on a real device, or the silent backend that only records.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Engine {

using VoiceId = int;  // 0: nothing is playing

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool IsSilent() const = 0;
    // Loads the clip's file into clip.Data; false (with the reason in `error`) when it cannot.
    virtual bool Load(AudioClip& clip, std::string& error) = 0;
    virtual void Unload(AudioClip& clip) = 0;
    // `gain` is the source volume; the channel gain is applied on top.
    virtual VoiceId Play(const AudioClip& clip, MixerChannel channel, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void ChannelGainChanged(MixerChannel channel, float channelGain) = 0;
};

}  // namespace Engine
