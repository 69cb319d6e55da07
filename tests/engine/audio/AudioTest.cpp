#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        dir = std::filesystem::temp_directory_path() / ("vantor_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "Click.wav") << "RIFF";  // the silent backend only needs the file to exist
        setenv("VANTOR_SOUNDS_DIR", dir.c_str(), 1);
        Audio::UseSilent();
    }
    ~AudioTest() override {
        Audio::Shutdown();
        unsetenv("VANTOR_SOUNDS_DIR");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    Runtime runtime;
};

}  // namespace

TEST_F(AudioTest, MixerDecibelsMapToGain) {
    struct Case {
        float Db, Gain;
    };
    const Case cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f},
                          {-80.0f, 0.0f}, {-230.26f, 0.0f}, {6.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(Mixer::DbToGain(c.Db), c.Gain, 1e-4f) << c.Db;

    Mixer& mixer = Audio::GetMixer();
    mixer.ExposeParameter("MusicVolume", MixerChannel::Music);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    EXPECT_FLOAT_EQ(mixer.VolumeDb(MixerChannel::Music), -20.0f);
    EXPECT_FLOAT_EQ(mixer.VolumeDb(MixerChannel::Sound), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("musicvolume", 0.0f));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
}

TEST_F(AudioTest, SourcesPlayLoopAndStopThroughTheSilentBackend) {
    ASSERT_NE(Audio::Silent(), nullptr);
    Node* node = runtime.CreateNode("speaker");
    auto* music = node->AddBehaviour<AudioSource>();
    music->Channel = MixerChannel::Music;
    music->Loop = true;
    music->SetClip("Click");
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Audio::Silent()->Looping(MixerChannel::Music), "Click");

    auto* sound = node->AddBehaviour<AudioSource>();
    sound->SetVolume(0.5f);
    Audio::GetMixer().SetVolumeDb(MixerChannel::Sound, -6.0206f);
    sound->PlayOneShot("Click");
    sound->PlayOneShot("Click");  // one-shots overlap

    const auto& plays = Audio::Silent()->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[0].Loop);
    EXPECT_EQ(plays[1].Channel, MixerChannel::Sound);
    EXPECT_FLOAT_EQ(plays[1].Gain, 0.5f);
    EXPECT_NEAR(plays[2].ChannelGain, 0.5f, 1e-4f);
    EXPECT_FALSE(plays[2].Missing);

    // Replaying restarts the clip; an empty clip stops the source.
    music->Play();
    EXPECT_EQ(Audio::Silent()->StopCount(), 1);
    music->SetClip("");
    music->Play();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Audio::Silent()->Looping(MixerChannel::Music), "");
}

TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndPlaysSilence) {
    LogCapture log;
    Node* node = runtime.CreateNode("speaker");
    auto* source = node->AddBehaviour<AudioSource>();
    source->PlayOneShot("Thunder");
    source->PlayOneShot("Thunder");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load sound 'Thunder'"));
    ASSERT_EQ(Audio::Silent()->Plays().size(), 2u);
    EXPECT_TRUE(Audio::Silent()->Plays()[0].Missing);

    // Names are names, never paths out of the sounds folder.
    std::shared_ptr<AudioClip> sneaky = Audio::Clip("../Click");
    EXPECT_TRUE(sneaky->Missing);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a sound name"));
}

namespace {

// A valid 16-bit mono PCM WAV of `samples` silent samples.
void WriteWav(const std::filesystem::path& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (int i = 0; i < samples; ++i) u16(0);
}

}  // namespace

// Switches the audio to one of SDL's drivers (by default the dummy one, a sound card stand-in) for one
// test, and back.
struct DummyDevice {
    explicit DummyDevice(const char* driver = "dummy") {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();  // SDL keeps a small allocation of its audio start-up for the whole process
#endif
        Audio::Shutdown();
        if (const char* test = std::getenv("VANTOR_TEST")) Test = test;
        unsetenv("VANTOR_TEST");
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DummyDevice() {
        Audio::Shutdown();
        unsetenv("SDL_AUDIODRIVER");
        if (!Test.empty()) setenv("VANTOR_TEST", Test.c_str(), 1);
        Audio::UseSilent();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    std::string Test;
};

TEST_F(AudioTest, TheMixerBackendPlaysWavFilesOnADevice) {
    WriteWav(dir / "Loop.wav", 22050);
    std::ofstream(dir / "Broken.wav") << "not a wav";
    DummyDevice device;
    LogCapture log;
    if (Audio::Backend().IsSilent()) GTEST_SKIP() << "SDL audio cannot start here";
    Node* node = runtime.CreateNode("speaker");
    auto* source = node->AddBehaviour<AudioSource>();
    source->Loop = true;
    source->SetClip("Loop");
    EXPECT_FALSE(source->GetClip()->Missing);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Audio::GetMixer().SetVolumeDb(MixerChannel::Sound, -20.0f);
    source->SetVolume(0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // A file that is not a WAV is refused with a log line, and plays silence.
    source->PlayOneShot("Broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load sound 'Broken'"));
    node->Destroy();
    runtime.Step(0.016f);
}

// Opening the real audio device, found or not, leaves the console to the game's own log: the audio
// library's probe messages ("ALSA lib ...") are dropped.
TEST_F(AudioTest, OpeningTheDeviceKeepsTheAudioLibrariesOffTheConsole) {
    const auto capture = dir / "stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    {
        DummyDevice device("alsa");
        Audio::Backend();  // plays through a card when there is one, else stays silent
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(capture);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}
