/*
 * Holds the mixer, the backend and the clip cache in one process-wide state. Backend() opens the
 * device on first need and falls back to silence, Clip() loads through that backend and caches the
 * result, and Shutdown() drops it all, so the next use chooses and loads afresh.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>
#include <map>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct AudioState {
    // Declared before the backend, which is built on it, so the mixer outlives it at exit.
    Mixer TheMixer;
    std::unique_ptr<AudioBackend> TheBackend;
    // std::less<> lets Clip look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> Clips;
    bool ForceSilent = false;
};

AudioState& A() {
    static AudioState state;
    return state;
}

bool SilentByEnvironment() {
    const char* audio = std::getenv("VANTOR_AUDIO");
    if (audio && std::string_view(audio) == "silent") return true;
    const char* test = std::getenv("VANTOR_TEST");
    return test && *test && std::string_view(test) != "0";
}

void DropClips() {
    AudioState& a = A();
    for (auto& [name, clip] : a.Clips)
        if (a.TheBackend) a.TheBackend->Unload(*clip);
    a.Clips.clear();
}

}  // namespace

AudioBackend& Audio::Backend() {
    AudioState& a = A();
    if (a.TheBackend) return *a.TheBackend;
    if (!a.ForceSilent && !SilentByEnvironment()) {
        std::string error;
        if (auto sdl = SdlAudioBackend::Open(a.TheMixer, error)) {
            Log::Info("Audio: playing through the audio device");
            a.TheBackend = std::move(sdl);
            return *a.TheBackend;
        }
        Log::Info("Audio: no audio device ({}); sound stays silent", error);
    }
    a.TheBackend = std::make_unique<SilentAudioBackend>(a.TheMixer);
    return *a.TheBackend;
}

bool Audio::HasBackend() {
    return A().TheBackend != nullptr;
}

Mixer& Audio::GetMixer() {
    return A().TheMixer;
}

// Goes through Backend(), so this call makes the choice if none was made yet.
SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(&Backend());
}

void Audio::UseSilent() {
    // Shutdown clears ForceSilent, so the flag must be set after it.
    Shutdown();
    A().ForceSilent = true;
}

void Audio::Shutdown() {
    AudioState& a = A();
    // The clips go first, since their data is unloaded through the backend that owns it; the
    // backend goes before the mixer it was built on is reset.
    DropClips();
    a.TheBackend.reset();
    a.TheMixer = Mixer{};
    a.ForceSilent = false;
}

std::string Audio::SoundsDirectory() {
    if (const char* dir = std::getenv("VANTOR_SOUNDS_DIR"); dir && *dir) return dir;
#ifdef VANTOR_GENERATED_DIR
    return std::string(VANTOR_GENERATED_DIR) + "/sounds";
#else
    return "sounds";
#endif
}

std::shared_ptr<AudioClip> Audio::Clip(std::string_view name) {
    AudioState& a = A();
    if (auto it = a.Clips.find(name); it != a.Clips.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::string(name);
    clip->Path = SoundsDirectory() + "/" + clip->Name + ".wav";
    std::string error;
    // The name becomes part of a file path, so one that could lead out of the sounds folder is
    // refused before loading.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        clip->Missing = true;
        Log::Error("Audio: '{}' is not a sound name; it plays silence", name);
    } else if (!Backend().Load(*clip, error)) {
        clip->Missing = true;
        Log::Error("Audio: could not load sound '{}' from {} ({}); it plays silence", name, clip->Path,
                   error);
    }
    // Failed clips are cached too, so later calls return the same silent clip without another
    // load.
    a.Clips.emplace(clip->Name, clip);
    return clip;
}

void Audio::OnChannelGainChanged(MixerChannel channel) {
    AudioState& a = A();
    // Passes on the gain the mixer holds now, so the mixer must be updated before this call.
    if (a.TheBackend) a.TheBackend->ChannelGainChanged(channel, a.TheMixer.Gain(channel));
}

}  // namespace Engine
