#pragma once
// The sound manager (a framework manager): sound, music and effect sources on the mixer's Sound, Music and
// Vfx channels, clips by id from the sound table, channel volumes through the mixer parameters
// "VoulumeSound", "VoulumeMusic" and "VoulumeVfx", music chosen by scene name on every scene load, and a
// click sound on every button and toggle found at a scene load (each widget gets it once).
// The static entry points do nothing while no manager is alive.
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/sound/SoundData.h"

namespace Core::Sound {

class SoundMN : public Core::DesignPattern::Singleton<SoundMN> {
public:
    static constexpr float VALUE_MUTE = -80.0f;
    static constexpr float VALUE_MIXER = 20.0f;
    static constexpr const char* KEY_VOLUME_SOUND = "VoulumeSound";
    static constexpr const char* KEY_VOLUME_MUSIC = "VoulumeMusic";
    static constexpr const char* KEY_VOLUME_VFX = "VoulumeVfx";
    static constexpr const char* DATA_FILE = "sounds";

    // Read from the data asset "sounds" at creation unless the builder filled it.
    SoundData Data;

    // 20 x ln(value + 0.00001) dB on the channel's parameter. Throws std::out_of_range naming
    // "typeSound" for a value outside the enum.
    static void SetVolume(TypeSound typeSound, float value);
    static void MuteVolume(TypeSound typeSound, bool isMute);
    // The dB a volume value maps to.
    static float VolumeToDb(float value);

    static void PlaySound(std::string_view id);
    static void PlaySoundClip(std::string_view clip);
    static void PlayVfx(std::string_view id);
    static void PlayVfxClip(std::string_view clip);
    static void ChangeMusic(std::string_view id);
    static void ChangeMusicClip(std::string_view clip);
    // Game sound enums: played by the member's name, which SoundName(member) gives (found next to the enum).
    template <typename E>
    requires std::is_enum_v<E>
    static void PlaySound(E id) { PlaySound(SoundName(id)); }
    template <typename E>
    requires std::is_enum_v<E>
    static void PlayVfx(E id) { PlayVfx(SoundName(id)); }
    template <typename E>
    requires std::is_enum_v<E>
    static void ChangeMusic(E id) { ChangeMusic(SoundName(id)); }

    // Attach the click sound to every button / toggle under `parent` (null: every loaded scene), inactive
    // ones included. A widget that already has it is left as it is.
    static void AutoAddSoundClickButton(Engine::Node* parent = nullptr);
    static void AutoAddSoundClickToggle(Engine::Node* parent = nullptr);

    Engine::AudioSource& SoundSource() const { return *_audioSourceSound; }
    Engine::AudioSource& MusicSource() const { return *_audioSourceMusic; }
    Engine::AudioSource& VfxSource() const { return *_audioSourceVfx; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void PlayClick();
    std::string ActiveSceneName() const;
    void AttachButtons(Engine::Node* parent);
    void AttachToggles(Engine::Node* parent);

    Engine::AudioSource* _audioSourceSound = nullptr;
    Engine::AudioSource* _audioSourceMusic = nullptr;
    Engine::AudioSource* _audioSourceVfx = nullptr;
    int _sceneListener = 0;
    // Widgets that have the click sound, so a widget that outlives scene loads keeps one.
    std::unordered_map<const Engine::Button*, Engine::Ref<Engine::Button>> _clickButtons;
    std::unordered_map<const Engine::Toggle*, Engine::Ref<Engine::Toggle>> _clickToggles;
};

}  // namespace Core::Sound
