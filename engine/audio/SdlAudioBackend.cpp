#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr int VOICES = 32;

// ALSA's library prints every failed probe of a device straight to the console ("ALSA lib pcm.c: ...").
// SDL loads it at run time; loading it first and giving it a handler that drops those lines keeps the
// console to the game's own messages (the outcome is reported by our log). Nothing happens without ALSA.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAudioLibraries() {
    static const bool done = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {  // kept loaded: the handler must stay
            if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&DropAlsaMessage);
        }
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Mixer& mixer, std::string& error) {
    QuietAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(VOICES);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer));
    backend->_voices.resize(VOICES);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Without a window nothing else of SDL is up: let it free its own state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlAudioBackend::Load(AudioClip& clip, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.Path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    clip.Data = chunk;
    return true;
}

void SdlAudioBackend::Unload(AudioClip& clip) {
    if (clip.Data) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.Data));
    clip.Data = nullptr;
}

void SdlAudioBackend::Apply(int channel) {
    const Voice& v = _voices[static_cast<size_t>(channel)];
    float volume = v.Gain * _mixer.Gain(v.Channel);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, MixerChannel channel, float gain, bool loop) {
    if (!clip.Data) return 0;
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.Data), loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(_voices.size())) return 0;
    _voices[static_cast<size_t>(ch)] = {_next++, channel, gain};
    Apply(ch);
    return _voices[static_cast<size_t>(ch)].Id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (voice != 0 && _voices[i].Id == voice) {
            Mix_HaltChannel(static_cast<int>(i));
            _voices[i].Id = 0;
        }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (voice != 0 && _voices[i].Id == voice) return Mix_Playing(static_cast<int>(i)) != 0;
    return false;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (voice != 0 && _voices[i].Id == voice) {
            _voices[i].Gain = gain;
            Apply(static_cast<int>(i));
        }
}

void SdlAudioBackend::ChannelGainChanged(MixerChannel channel, float) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].Id != 0 && _voices[i].Channel == channel) Apply(static_cast<int>(i));
}

}  // namespace Engine
