/*
 * Runs the sound manager against a silent audio backend that records what is played, so the tests
 * compare clip names and channels instead of hearing anything. The fixture keeps one manager node
 * alive across scene loads. A load is what makes the manager choose music and hook click sounds
 * onto widgets, so tests that depend on either load a scene first and then read the records. The
 * SoundTable tests need no manager and query SoundData directly for lookup by id and scene, the
 * music fallback and validation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/sound/SoundMN.h"
#include "game/gameplay/base/TypeSound.h"

using namespace Engine;
using Core::Sound::SoundData;
using Core::Sound::SoundMN;
using Core::Sound::TypeSound;

namespace SoundTests {

enum class GameSound { Click, ShootArrow };
// Sits in the same namespace as GameSound, so argument-dependent lookup can find it from template
// code given a GameSound. Any value other than Click yields "ShootArrow", so a new enumerator
// needs its own branch here.
std::string_view SoundName(GameSound id) {
    return id == GameSound::Click ? "Click" : "ShootArrow";
}

// The driver is built from app, so app must stay declared before it. Audio::Shutdown runs in the
// destructor body, while both still exist, because members are destroyed only afterwards.
class SoundManager : public ::testing::Test {
protected:
    SoundManager() : driver(app) {
        // Must come before the manager is created, so that whatever it plays goes to the records
        // that Silent() returns.
        Audio::UseSilent();
        for (const char* scene : {"Main", "GamePlay", "Shop"})
            runtime().RegisterScene({scene, std::string("Scenes/") + scene, [](Runtime& rt) {
                                         // Builds a fresh canvas and button on every load, in
                                         // contrast to the kept widgets below, which live through
                                         // them.
                                         Node* canvas = Ui::CreateCanvas(rt, "Canvas");
                                         Ui::CreateButton(*canvas, "SceneButton", "", {100, 100}, {0, -200});
                                     }});
        // The manager and a button that both outlive scene loads, as under the init object.
        managers = runtime().Instantiate("Managers", [](Node& n) {
            n.AddBehaviour<Canvas>();
            Ui::CreateButton(n, "KeptButton", "", {100, 100}, {0, 200});
            Ui::CreateToggle(n, "KeptToggle", {60, 60}, {0, 0});
            n.AddBehaviour<SoundMN>()->SetDestroyOnLoad(false);
        });
        driver.Step();  // the manager's first frame: it now follows scene loads
    }
    ~SoundManager() override { Audio::Shutdown(); }

    Runtime& runtime() { return app.GetRuntime(); }
    // The load is asynchronous, so two frames pass before a test looks at the music or clicks a
    // widget.
    void Load(const char* scene) {
        runtime().LoadSceneAsync(scene);
        driver.Step(2);
    }
    SilentAudioBackend& Silent() { return *Audio::Silent(); }
    // Counts from the last ClearRecords, so expectations within a test add up. The channel check
    // keeps a clip of the same name on another channel out of the count.
    int Clicks() {
        int n = 0;
        for (const auto& p : Silent().Plays())
            n += p.Clip == "Click" && p.Channel == MixerChannel::Sound ? 1 : 0;
        return n;
    }

    App app;
    UiTestDriver driver;
    Node* managers = nullptr;
};

}  // namespace SoundTests

using namespace SoundTests;

TEST_F(SoundManager, VolumesMapToDecibelsOnTheNamedMixerParameters) {
    struct Case {
        float Value, Db;
    };
    // The numbers fit 20 times the natural log of the volume plus a tiny offset: 20 * ln(0.5) is
    // about -13.863, and volume 0 stays finite at 20 * ln(0.00001), about -230.2585. The offset
    // also explains why full volume gives 0.0002 rather than 0.
    const Case cases[] = {{1.0f, 0.0002f}, {0.5f, -13.8627f}, {0.1f, -46.0508f}, {0.0f, -230.2585f}};
    for (const auto& c : cases) EXPECT_NEAR(SoundMN::VolumeToDb(c.Value), c.Db, 2e-3f) << c.Value;

    Mixer& mixer = Audio::GetMixer();
    float db = 0;
    SoundMN::MuteVolume(TypeSound::Music, true);
    ASSERT_TRUE(mixer.GetFloat("VoulumeMusic", db));
    EXPECT_NEAR(db, -230.26f, 1e-2f);
    // Plain conversion of -230.26 dB would give a gain near 3e-12, so this exact comparison holds
    // only if the mixer treats so low a level as silence.
    EXPECT_EQ(mixer.Gain(MixerChannel::Music), 0.0f);
    SoundMN::MuteVolume(TypeSound::Music, false);
    mixer.GetFloat("VoulumeMusic", db);
    EXPECT_NEAR(db, 0.0002f, 1e-4f);

    // Different volumes on two channels show that one setting does not spill into the other. At
    // -13.86 dB the gain is 10^(-13.86 / 20), about 0.2027.
    SoundMN::SetVolume(TypeSound::Sound, 0.5f);
    SoundMN::SetVolume(TypeSound::Vfx, 0.1f);
    mixer.GetFloat("VoulumeSound", db);
    EXPECT_NEAR(db, -13.86f, 1e-2f);
    // The natural log makes the slider curve steeper than linear: half volume is about a fifth in gain.
    EXPECT_NEAR(mixer.Gain(MixerChannel::Sound), 0.2027f, 1e-3f);
    mixer.GetFloat("VoulumeVfx", db);
    EXPECT_NEAR(db, -46.05f, 1e-2f);

    try {
        SoundMN::SetVolume(static_cast<TypeSound>(7), 1.0f);
        FAIL() << "an undefined channel must throw";
    } catch (const std::out_of_range& e) {
        // The exception text is exactly the argument's name, so wrapping it in a longer message
        // would fail here.
        EXPECT_STREQ(e.what(), "typeSound");
    }
}

TEST(SoundTable, ClipsByIdRespectTheirScenesAndMusicFallsBack) {
    SoundData data;
    // Row order matters. The second "Arena" row has no scene limit, yet "Arena" in "Main" must
    // give nothing: the first row with the id decides, and a later one is not tried. An empty
    // scene list means the clip may play in any scene.
    data.SoundInfos = {{"Hit", TypeSound::Sound, "hit", {}},
                       {"Arena", TypeSound::Sound, "arena", {"GamePlay"}},
                       {"Theme", TypeSound::Music, "theme", {}},
                       {"Arena", TypeSound::Sound, "second arena row", {}}};
    struct Case {
        const char* Id;
        const char* Scene;
        const char* Clip;
    };
    const Case cases[] = {{"Hit", "Main", "hit"},
                          {"Arena", "Main", ""},
                          {"Arena", "GamePlay", "arena"},
                          {"arena", "GamePlay", ""},
                          {"Nope", "Main", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(data.GetAudioClip(c.Id, c.Scene), c.Clip) << c.Id << " in " << c.Scene;
    // "Hit" comes earlier and has an empty scene list, but that does not count as listing
    // "GamePlay" when music is chosen; only a row that names the scene does.
    EXPECT_EQ(data.GetMusicClip("GamePlay"), "arena");  // listed, whatever its kind
    EXPECT_EQ(data.GetMusicClip("Shop"), "theme");      // the first music row
    // Index 2 is "Theme", the only music row, so the fallback now has nothing to return.
    data.SoundInfos.erase(data.SoundInfos.begin() + 2);
    EXPECT_EQ(data.GetMusicClip("Shop"), "");
}

TEST_F(SoundManager, EachSceneLoadPicksItsMusic) {
    Load("Main");
    EXPECT_EQ(Silent().Looping(MixerChannel::Music), "BgMain");
    Load("GamePlay");
    EXPECT_EQ(Silent().Looping(MixerChannel::Music), "BgGamePlay");
    // Loading the same scene again restarts its music.
    size_t plays = Silent().Plays().size();
    Load("GamePlay");
    // Exactly one more play: the restart must not start the clip twice.
    EXPECT_EQ(Silent().Plays().size(), plays + 1);
    EXPECT_EQ(Silent().Plays().back().Clip, "BgGamePlay");
    // A scene no row lists gets the first music row; with no music row at all the music stops.
    Load("Shop");
    EXPECT_EQ(Silent().Looping(MixerChannel::Music), "BgMain");
    // Empties the live manager's table, so the next load finds neither a listed row nor a
    // fallback.
    SoundMN::Instance()->Data.SoundInfos.clear();
    Load("Shop");
    EXPECT_EQ(Silent().Looping(MixerChannel::Music), "");
    EXPECT_FALSE(SoundMN::Instance()->MusicSource().IsPlaying());
}

TEST_F(SoundManager, AButtonThatOutlivesSceneLoadsStillClicksOnce) {
    Load("Main");
    Load("GamePlay");
    Load("Main");
    // Three loads have gone by. A handler added again on each load would make this one click count
    // three times.
    driver.Click("Managers/KeptButton");
    EXPECT_EQ(Clicks(), 1);
    driver.Click("Canvas/SceneButton");
    EXPECT_EQ(Clicks(), 2);
    driver.Click("Managers/KeptToggle");
    EXPECT_EQ(Clicks(), 3);
    // Widgets made after the load get none until asked for.
    Button* later = Ui::CreateButton(*runtime().Find("Canvas"), "Later", "", {100, 100}, {200, 0});
    driver.Click("Canvas/Later");
    EXPECT_EQ(Clicks(), 3);
    SoundMN::AutoAddSoundClickButton(&later->GetNode());
    SoundMN::AutoAddSoundClickButton(nullptr);
    driver.Click("Canvas/Later");
    // The count goes from 3 to 5: one for the button just hooked and one for the kept button,
    // which the null call must not have hooked a second time.
    driver.Click("Managers/KeptButton");
    EXPECT_EQ(Clicks(), 5);
}

TEST_F(SoundManager, SoundsPlayByIdOrEnumOnTheirSources) {
    Load("GamePlay");
    // Drops the music started by the load, so that plays[0] is the first sound asked for below.
    Silent().ClearRecords();
    SoundMN::PlaySound(GameSound::ShootArrow);
    SoundMN::PlaySound("ShootArrow");  // overlapping the first
    SoundMN::PlayVfx("Lightning");
    SoundMN::PlaySound("BgMain");  // limited to the hub
    SoundMN::PlaySound("Unknown");
    const auto& plays = Silent().Plays();
    // Five calls leave three records, since a clip barred from the current scene and an unknown id
    // are both skipped without a play.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Clip, "ShootArrow");
    EXPECT_EQ(plays[1].Clip, "ShootArrow");
    EXPECT_EQ(plays[0].Channel, MixerChannel::Sound);
    EXPECT_EQ(plays[2].Clip, "Lightning");
    EXPECT_EQ(plays[2].Channel, MixerChannel::Vfx);

    SoundMN::ChangeMusic("BgGamePlay");
    EXPECT_EQ(Silent().Looping(MixerChannel::Music), "BgGamePlay");

    // Without a live manager the entry points do nothing.
    managers->Destroy();
    driver.Step();
    Silent().ClearRecords();
    SoundMN::PlaySound("ShootArrow");
    SoundMN::SetVolume(TypeSound::Sound, 0.2f);
    EXPECT_TRUE(Silent().Plays().empty());
}

TEST(SoundTable, TheShippedTableHasEveryGameSoundAndBadRowsAreRejected) {
    auto table = Assets::Load<SoundData>("sounds");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetDefaultClickClip(), "Click");
    // In the shipped table these rows use the same text for id and clip, which lets one string
    // serve as both query and expected result.
    for (const char* id : {"Click", "ShootArrow", "Lightning", "GoldCollect", "ExpCollect"})
        EXPECT_EQ(table->GetAudioClip(id, "GamePlay"), id);
    EXPECT_EQ(table->GetMusicClip("Main"), "BgMain");
    EXPECT_EQ(table->GetMusicClip("GamePlay"), "BgGamePlay");
    EXPECT_EQ(table->GetMusicClip("Login"), "BgLoading");

    SoundData bad;
    bad.SoundInfos = {{"", TypeSound::Sound, "x", {}}, {"Odd", static_cast<TypeSound>(5), "y", {}}};
    ValidationReport report("sounds.json");
    Validate(bad, report);
    // Compares the whole list, so both rows must be reported, in table order and with this exact
    // wording, and nothing else may be.
    EXPECT_EQ(report.Errors(),
              (std::vector<std::string>{"sounds.json: SoundInfos[0].Id: is empty",
                                        "sounds.json: SoundInfos[1].TypeSound: 5 is not 0, 1 or 2"}));
}

// The using declaration hides the file-level Core::Sound::TypeSound inside this test, so the ids
// below are the game's own enum.
TEST_F(SoundManager, TheGamesOwnSoundIdsPlayTheirShippedRowsByName) {
    using Vantor::GamePlay::TypeSound;
    const auto& rows = SoundMN::Instance()->Data.SoundInfos;
    // A non-fatal check, so one run reports every name that lacks a row.
    for (const auto& entry : Vantor::GamePlay::TYPE_SOUND_NAMES) {
        const auto& name = entry.second;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.Id == name; }))
            << "no sound row for " << name;
    }

    // What the battle plays: the hero's shots and the coin pick-ups.
    Load("GamePlay");
    Silent().ClearRecords();
    for (TypeSound id : {TypeSound::ShootArrow, TypeSound::GoldCollect, TypeSound::ExpCollect})
        SoundMN::PlaySound(id);
    std::vector<std::string> played;
    for (const auto& p : Silent().Plays()) played.push_back(p.Clip);
    EXPECT_EQ(played, (std::vector<std::string>{"ShootArrow", "GoldCollect", "ExpCollect"}));
}
