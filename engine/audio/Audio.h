#pragma once
// The audio service: the mixer, the backend (SDL2_mixer when a device opens; silent when VANTOR_AUDIO is
// "silent", when VANTOR_TEST is set, or when no device opens) and the clip cache. Sounds are WAV files in
// VANTOR_SOUNDS_DIR, else the build's generated/sounds folder.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

class Audio {
public:
    // The backend in use, chosen on first use.
    static AudioBackend& Backend();
    static bool HasBackend();
    static Mixer& GetMixer();
    // The silent backend when that is the one in use (tests read what was played), else null.
    static SilentAudioBackend* Silent();
    // Drops the clips and the backend and starts again silent (tests), or re-chooses on next use.
    static void UseSilent();
    static void Shutdown();

    // The clip of this name, loaded on first use. Never null; a missing file gives a silent clip.
    static std::shared_ptr<AudioClip> Clip(std::string_view name);
    static std::string SoundsDirectory();

    static void OnChannelGainChanged(MixerChannel channel);
};

}  // namespace Engine
