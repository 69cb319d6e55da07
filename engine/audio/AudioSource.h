#pragma once
// Plays clips on one mixer channel: Play starts its own clip from the beginning (replacing what it played,
// looping when Loop), PlayOneShot overlaps a clip with whatever plays, Stop ends its own clip. Volume 0..1.
// Stops its sounds when destroyed.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    MixerChannel Channel = MixerChannel::Sound;
    bool Loop = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // The clip Play plays; null for none.
    const std::shared_ptr<AudioClip>& GetClip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    void SetClip(std::string_view name) { _clip = name.empty() ? nullptr : Audio::Clip(name); }

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void PlayOneShot(std::string_view name, float volumeScale = 1.0f) {
        PlayOneShot(Audio::Clip(name), volumeScale);
    }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    VoiceId _voice = 0;
    std::vector<VoiceId> _oneShots;
};

}  // namespace Engine
