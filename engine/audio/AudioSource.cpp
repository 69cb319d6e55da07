/*
 * Plays one main voice, which Play replaces, and overlapping one-shots, which are tracked in a
 * list so that OnDestroy can stop them too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // One-shots already playing keep the gain they started with.
    if (_voice) Audio::Backend().SetGain(_voice, _volume);
}

void AudioSource::Play() {
    Stop();
    if (!_clip) return;
    _voice = Audio::Backend().Play(*_clip, Channel, _volume, Loop);
}

void AudioSource::Stop() {
    // HasBackend is asked first because Backend() would create one just to stop a voice.
    if (_voice && Audio::HasBackend()) Audio::Backend().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    return _voice && Audio::HasBackend() && Audio::Backend().IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioBackend& backend = Audio::Backend();
    // Finished voices are dropped here, so the list does not grow with each shot.
    std::erase_if(_oneShots, [&](VoiceId v) { return !backend.IsPlaying(v); });
    if (VoiceId v = backend.Play(*clip, Channel, _volume * std::clamp(volumeScale, 0.0f, 1.0f), false))
        _oneShots.push_back(v);
}

void AudioSource::OnDestroy() {
    Stop();
    if (Audio::HasBackend())
        for (VoiceId v : _oneShots) Audio::Backend().Stop(v);
    _oneShots.clear();
}

}  // namespace Engine
