/*
 * Tests a set of generated sounds and the WAV format they are saved in. The tests share one clip
 * list from AllSounds() and match it by position against SOUND_IDS, so the two must keep the same
 * order. Clip tests cover length, loudness, loop seams and repeatability, while codec tests encode
 * samples and decode them again, including damaged input. The last test reads the generated
 * folder, so the sound files must be built before it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/Wav.h"

namespace {

using Tools::Sound::SoundClip;

// The local static is built on the first call and reused by later ones, so the sounds are not
// synthesised again for each test.
const std::vector<SoundClip>& AllSounds() {
    static const std::vector<SoundClip> clips = Tools::Sound::BuildAllSounds();
    return clips;
}

// A file that cannot be opened gives an empty vector, which the callers then see as a failed parse
// or decode. The stream buffer iterators copy raw bytes without skipping whitespace.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's sound ids, with whether each is a music loop.
const std::vector<std::pair<std::string, bool>> SOUND_IDS = {
    {"Click", false},      {"BgMain", true},     {"BgGamePlay", true},   {"BgLoading", true},
    {"ShootArrow", false}, {"Lightning", false}, {"GoldCollect", false}, {"ExpCollect", false}};

}  // namespace

TEST(SoundTest, EverySoundIdIsMadeInOrder) {
    // Must stop the test on failure, because the loop uses one index for both lists.
    ASSERT_EQ(AllSounds().size(), SOUND_IDS.size());
    for (std::size_t i = 0; i < SOUND_IDS.size(); ++i) {
        EXPECT_EQ(AllSounds()[i].Id, SOUND_IDS[i].first);
        EXPECT_EQ(AllSounds()[i].Looping, SOUND_IDS[i].second) << SOUND_IDS[i].first;
    }
}

TEST(SoundTest, WavFilesAreMono16BitAt44100WithTheSamplesIntact) {
    for (const SoundClip& clip : AllSounds()) {
        SCOPED_TRACE(clip.Id);
        std::vector<std::uint8_t> bytes = Tools::Sound::EncodeWav(clip.Samples);
        // A 44-byte header and two bytes per sample: 1000 samples give 2044 bytes.
        ASSERT_EQ(bytes.size(), 44 + clip.Samples.size() * 2);
        auto wav = Tools::Sound::DecodeWav(bytes);
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->Channels, 1);
        EXPECT_EQ(wav->SampleRate, 44100);
        EXPECT_EQ(wav->BitsPerSample, 16);
        ASSERT_EQ(wav->Samples.size(), clip.Samples.size());
        for (std::size_t i = 0; i < clip.Samples.size(); i += 997) {
            // One 16-bit step is 1/32767, so a sample may be rounded or truncated by up to a step;
            // the 1e-6 absorbs floating-point error.
            EXPECT_NEAR(wav->Samples[i] / 32767.0, clip.Samples[i], 1.0 / 32767 + 1e-6);
        }
    }
}

TEST(SoundTest, LengthsSuitTheirUse) {
    for (const SoundClip& clip : AllSounds()) {
        // At 44100 samples a second, the 8 second minimum for loops is 352800 samples.
        double seconds = static_cast<double>(clip.Samples.size()) / Tools::Sound::SAMPLE_RATE;
        if (clip.Looping) {
            EXPECT_GE(seconds, 8.0) << clip.Id;
            EXPECT_LE(seconds, 16.0 + 1e-6) << clip.Id;
        } else {
            EXPECT_GT(seconds, 0.03) << clip.Id;
            EXPECT_LT(seconds, 2.0) << clip.Id;
        }
    }
}

TEST(SoundTest, PeaksStayBelowFullScaleAndAreAudible) {
    for (const SoundClip& clip : AllSounds()) {
        float peak = 0;
        for (float s : clip.Samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LT(peak, 0.95f) << clip.Id << " would clip";
        EXPECT_GT(peak, 0.3f) << clip.Id << " is too quiet";
        if (clip.Looping) {
            // Music keeps sounding through the loop rather than a few loud hits in silence.
            double energy = 0;
            // Summed in double, since a float total would lose small squares over hundreds of
            // thousands of samples.
            for (float s : clip.Samples) energy += static_cast<double>(s) * s;
            // Root mean square level. A loop at 0.4 for 1% of its samples and silent elsewhere
            // passes the peak check but has a level of 0.04 and fails here.
            EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.Samples.size())), 0.05) << clip.Id;
        }
    }
}

TEST(SoundTest, LoopsJoinWithoutAClickAndOneShotsStartAndEndAtRest) {
    for (const SoundClip& clip : AllSounds()) {
        const auto& s = clip.Samples;
        ASSERT_GT(s.size(), 2u);
        if (clip.Looping) {
            // The step from the last sample to the first is no larger than the steps inside the music.
            float largestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
            float seam = std::fabs(s.front() - s.back());
            EXPECT_LE(seam, largestStep) << clip.Id;
            // The fixed cap is needed as well: music with big steps inside would otherwise permit
            // an equally big jump at the seam.
            EXPECT_LT(seam, 0.1f) << clip.Id;
        } else {
            // Playback goes from silence to the first sample and from the last back to silence, so
            // a value far from zero at either end would be heard as a click.
            EXPECT_LT(std::fabs(s.front()), 0.01f) << clip.Id;
            EXPECT_LT(std::fabs(s.back()), 0.01f) << clip.Id;
        }
    }
}

TEST(SoundTest, GenerationIsDeterministic) {
    // Calls the builder directly, because AllSounds() would only compare the cached list with
    // itself.
    std::vector<SoundClip> again = Tools::Sound::BuildAllSounds();
    ASSERT_EQ(again.size(), AllSounds().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_TRUE(again[i].Samples == AllSounds()[i].Samples) << again[i].Id;
    }
}

TEST(SoundTest, DecodingRejectsMalformedFiles) {
    std::vector<std::uint8_t> good = Tools::Sound::EncodeWav({0.0f, 0.5f, -0.5f, 0.25f});
    ASSERT_TRUE(Tools::Sound::DecodeWav(good).has_value());
    // Each case damages its own copy of a file known to decode, so a rejection comes from that one
    // change.
    auto broken = [&](auto change) {
        std::vector<std::uint8_t> b = good;
        change(b);
        return Tools::Sound::DecodeWav(b).has_value();
    };
    EXPECT_FALSE(broken([](auto& b) { b.resize(b.size() - 1); })) << "truncated";
    EXPECT_FALSE(broken([](auto& b) { b[0] = 'X'; })) << "not RIFF";
    EXPECT_FALSE(broken([](auto& b) { b[8] = 'X'; })) << "not WAVE";
    // Byte 20 starts the format code, where 1 is PCM and 3 is floating point.
    EXPECT_FALSE(broken([](auto& b) { b[20] = 3; })) << "float format";
    EXPECT_FALSE(broken([](auto& b) { b[34] = 8; })) << "8-bit";
    EXPECT_FALSE(broken([](auto& b) {
        // Sets the low half of the little-endian data size, turning 8 into 65535 while only 8
        // bytes of samples follow.
        b[40] = 0xFF;
        b[41] = 0xFF;
    })) << "data size past the end";
    EXPECT_FALSE(Tools::Sound::DecodeWav({}).has_value());
}

TEST(SoundTest, EncodingClampsOutOfRangeSamples) {
    auto wav = Tools::Sound::DecodeWav(Tools::Sound::EncodeWav({2.0f, -2.0f, 1.0f, -1.0f}));
    ASSERT_TRUE(wav.has_value());
    // Full scale is symmetric, so -1 becomes -32767 and the value -32768 does not appear.
    EXPECT_EQ(wav->Samples, (std::vector<std::int16_t>{32767, -32767, 32767, -32767}));
}

TEST(SoundTest, BuildWroteEverySoundUnderItsId) {
    std::filesystem::path folder = std::filesystem::path(VANTOR_GENERATED_DIR) / "sounds";
    // With exceptions turned off, a missing or malformed index gives a discarded value that the
    // next check reports.
    auto index = nlohmann::json::parse(ReadFile(folder / "index.json"), nullptr, false);
    ASSERT_FALSE(index.is_discarded()) << "no index.json in " << folder;
    ASSERT_EQ(index["sounds"].size(), SOUND_IDS.size());
    for (std::size_t i = 0; i < SOUND_IDS.size(); ++i) {
        const std::string& id = SOUND_IDS[i].first;
        EXPECT_EQ(index["sounds"][i]["id"], id);
        EXPECT_EQ(index["sounds"][i]["file"], id + ".wav");
        EXPECT_EQ(index["sounds"][i]["loop"], SOUND_IDS[i].second);
        std::vector<std::uint8_t> bytes = ReadFile(folder / (id + ".wav"));
        auto wav = Tools::Sound::DecodeWav(bytes);
        ASSERT_TRUE(wav.has_value()) << id;
        // Comparing whole files with a fresh encoding catches output left behind by earlier
        // generator code, even if it still decodes.
        EXPECT_TRUE(bytes == Tools::Sound::EncodeWav(AllSounds()[i].Samples)) << id << " is stale";
    }
}
