/*
 * Plays sounds, effects and music through three audio sources that Awake adds to the manager's
 * node. The static calls go through Instance, turn an id into a clip with the sound table and the
 * active scene's name, and hand it to the matching source. Start registers a scene listener, which
 * switches the music and attaches click sounds after each load; OnDestroy removes it.
 */
#include "game/core/sound/SoundMN.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace Core::Sound {
namespace {

// Gathers the widgets under the parent, or under every root when it is null, and calls attach only
// for those not yet in the map.
template <typename W, typename Map, typename Attach>
void AttachAll(Engine::Node* parent, Map& attached, Attach&& attach) {
    // Dead entries go first because the map is keyed by address: a new widget placed where a
    // destroyed one was would otherwise be taken for attached and stay silent.
    std::erase_if(attached, [](const auto& entry) { return !entry.second.IsAlive(); });
    std::vector<W*> widgets;
    if (parent) {
        parent->GetBehavioursInChildren<W>(widgets, true);
    } else {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        for (size_t i = 0; i < runtime.RootCount(); ++i)
            runtime.Root(i)->GetBehavioursInChildren<W>(widgets, true);
    }
    for (W* widget : widgets) {
        if (attached.contains(widget)) continue;
        attached.emplace(widget, Engine::Ref<W>(widget));
        attach(*widget);
    }
}

}  // namespace

float SoundMN::VolumeToDb(float value) {
    // The small offset keeps the logarithm finite at zero: 0 gives about -230 dB, 0.5 about -13.9
    // dB and 1 about 0 dB.
    return VALUE_MIXER * std::log(value + 0.00001f);
}

void SoundMN::SetVolume(TypeSound typeSound, float value) {
    auto manager = Instance();
    // Comes before the switch, so an unknown enum value throws only while a manager is alive.
    if (!manager) return;
    const char* key = nullptr;
    switch (typeSound) {
        case TypeSound::Sound:
            key = KEY_VOLUME_SOUND;
            break;
        case TypeSound::Music:
            key = KEY_VOLUME_MUSIC;
            break;
        case TypeSound::Vfx:
            key = KEY_VOLUME_VFX;
            break;
    }
    if (!key) throw std::out_of_range("typeSound");
    Engine::Audio::GetMixer().SetFloat(key, VolumeToDb(value));
}

void SoundMN::MuteVolume(TypeSound typeSound, bool isMute) {
    // Unmuting sets full volume; a level chosen earlier through SetVolume is not restored.
    SetVolume(typeSound, isMute ? 0.0f : 1.0f);
}

void SoundMN::Awake() {
    // Registers this instance or schedules a duplicate's node for destruction. The steps below run
    // in both cases.
    Singleton::Awake();
    Engine::Mixer& mixer = Engine::Audio::GetMixer();
    mixer.ExposeParameter(KEY_VOLUME_SOUND, Engine::MixerChannel::Sound);
    mixer.ExposeParameter(KEY_VOLUME_MUSIC, Engine::MixerChannel::Music);
    mixer.ExposeParameter(KEY_VOLUME_VFX, Engine::MixerChannel::Vfx);
    // The sources are created here because the play functions and accessors dereference these
    // pointers without a null check.
    _audioSourceSound = GetNode().AddBehaviour<Engine::AudioSource>();
    _audioSourceSound->Channel = Engine::MixerChannel::Sound;
    _audioSourceMusic = GetNode().AddBehaviour<Engine::AudioSource>();
    _audioSourceMusic->Channel = Engine::MixerChannel::Music;
    _audioSourceMusic->Loop = true;
    _audioSourceVfx = GetNode().AddBehaviour<Engine::AudioSource>();
    _audioSourceVfx->Channel = Engine::MixerChannel::Vfx;
    // One row or a click clip is enough for the table to count as filled. If loading yields
    // nothing, the table stays empty and lookups return no clip.
    if (!Data.SoundInfos.empty() || !Data.ClipClick.empty()) return;
    if (auto table = Engine::Assets::Load<SoundData>(DATA_FILE)) Data = *table;
}

void SoundMN::Start() {
    Engine::Ref<SoundMN> self(this);
    _sceneListener =
        GetNode().GetRuntime().AddSceneLoadedListener([self](const Engine::SceneDefinition& scene) {
            if (self) self->OnSceneLoaded(scene.Name);
        });
}

void SoundMN::OnDestroy() {
    // Zero means no listener was registered, as when Start has not run.
    if (_sceneListener) GetNode().GetRuntime().RemoveSceneLoadedListener(_sceneListener);
    _sceneListener = 0;
}

void SoundMN::OnSceneLoaded(const std::string& sceneName) {
    std::string clip = Data.GetMusicClip(sceneName);
    // Set even when the lookup found nothing, so the previous scene's clip does not stay on the
    // source.
    _audioSourceMusic->SetClip(clip);
    _audioSourceMusic->Play();
    if (Data.IsAutoAddClickSound) {
        AttachButtons(nullptr);
        AttachToggles(nullptr);
    }
}

std::string SoundMN::ActiveSceneName() const {
    const Engine::SceneDefinition* scene = GetNode().GetRuntime().ActiveScene();
    // Without an active scene, rows that have a scene list are matched against an empty name.
    return scene ? scene->Name : std::string();
}

void SoundMN::PlaySound(std::string_view id) {
    // An unknown id, or one not allowed in this scene, gives an empty clip, which PlaySoundClip
    // drops.
    if (auto manager = Instance()) PlaySoundClip(manager->Data.GetAudioClip(id, manager->ActiveSceneName()));
}

void SoundMN::PlaySoundClip(std::string_view clip) {
    if (auto manager = Instance(); manager && !clip.empty()) manager->_audioSourceSound->PlayOneShot(clip);
}

void SoundMN::PlayVfx(std::string_view id) {
    if (auto manager = Instance()) PlayVfxClip(manager->Data.GetAudioClip(id, manager->ActiveSceneName()));
}

void SoundMN::PlayVfxClip(std::string_view clip) {
    if (auto manager = Instance(); manager && !clip.empty()) manager->_audioSourceVfx->PlayOneShot(clip);
}

void SoundMN::ChangeMusic(std::string_view id) {
    if (auto manager = Instance())
        ChangeMusicClip(manager->Data.GetAudioClip(id, manager->ActiveSceneName()));
}

void SoundMN::ChangeMusicClip(std::string_view clip) {
    auto manager = Instance();
    if (!manager) return;
    // Unlike the one-shot calls, an empty clip is not filtered out here, so an unknown id replaces
    // the current music with no clip.
    manager->_audioSourceMusic->SetClip(clip);
    manager->_audioSourceMusic->Play();
}

void SoundMN::PlayClick() {
    PlaySoundClip(Data.GetDefaultClickClip());
}

void SoundMN::AttachButtons(Engine::Node* parent) {
    Engine::Ref<SoundMN> self(this);
    AttachAll<Engine::Button>(parent, _clickButtons, [self](Engine::Button& button) {
        // The button may outlive this manager, so its listener holds a weak handle and does
        // nothing once the manager is gone.
        button.OnClick.AddListener([self] {
            if (self) self->PlayClick();
        });
    });
}

void SoundMN::AttachToggles(Engine::Node* parent) {
    Engine::Ref<SoundMN> self(this);
    AttachAll<Engine::Toggle>(parent, _clickToggles, [self](Engine::Toggle& toggle) {
        toggle.OnValueChanged.AddListener([self](bool) {
            if (self) self->PlayClick();
        });
    });
}

void SoundMN::AutoAddSoundClickButton(Engine::Node* parent) {
    if (auto manager = Instance()) manager->AttachButtons(parent);
}

void SoundMN::AutoAddSoundClickToggle(Engine::Node* parent) {
    if (auto manager = Instance()) manager->AttachToggles(parent);
}

}  // namespace Core::Sound
