/*
 * Tests the settings panel by changing its widgets and then comparing the panel's values, the
 * audio mixer and the stored JSON. The fixture runs silent audio with a sound manager, builds the
 * panel from code and collects opened links in a list. Stored settings are read on the panel's
 * first frame, which Open steps, so a test that needs certain settings has to store them before
 * calling Open. Changes take effect at once, while the text in the store is rewritten when the
 * panel closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/QualityLevel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/UISettingController.h"
#include "tests/support/AccountFixture.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Core::Setting::SettingWidgets;
using Core::Setting::UISettingController;
using Core::Sound::SoundMN;

namespace {

class FrameworkSettings : public AccountFixture {
protected:
    // Silent audio is chosen before the sound manager is created, so the manager starts on it.
    void SetUp() override {
        AccountFixture::SetUp();
        Audio::UseSilent();
        driver = std::make_unique<UiTestDriver>(*App);
        CreateManagers();
        App->GetRuntime().Instantiate("Sound", [](Node& n) { n.AddBehaviour<SoundMN>()->SetDestroyOnLoad(false); });
        App->GetRuntime().RegisterScene({"Login", "Scenes/Login", [](Runtime&) {}});
        // The handler is global and captures this fixture, so TearDown has to remove it.
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // The order matters: the link handler goes first because it writes to a member, the driver
    // goes while the app it was built on still exists, and audio is shut down only after the base
    // fixture has finished.
    void TearDown() override {
        UrlOpener::SetHandler(nullptr);
        driver.reset();
        AccountFixture::TearDown();
        Audio::Shutdown();
    }

    // The panel with the widgets asked for; its first frame reads the stored settings.
    UISettingController* Open(bool withMusicSlider = true) {
        Node* canvas = Ui::CreateCanvas(App->GetRuntime(), "Canvas");
        SettingWidgets w;
        w.MuteSound = Ui::CreateToggle(*canvas, "MuteSound", {50, 50}, {-100, 300});
        w.MuteMusic = Ui::CreateToggle(*canvas, "MuteMusic", {50, 50}, {-100, 200});
        w.MuteVfx = Ui::CreateToggle(*canvas, "MuteVfx", {50, 50}, {-100, 100});
        w.SliderSound = Ui::CreateSlider(*canvas, "SliderSound", {200, 30}, {100, 300});
        // When left out, the widget keeps its default empty value, and the panel has to manage the
        // music channel without a slider.
        if (withMusicSlider) w.SliderMusic = Ui::CreateSlider(*canvas, "SliderMusic", {200, 30}, {100, 200});
        w.SliderVfx = Ui::CreateSlider(*canvas, "SliderVfx", {200, 30}, {100, 100});
        // The option's index is the quality level: 0 is Low, 1 Medium and 2 High.
        w.DropdownQuality = Ui::CreateDropdown(*canvas, "Quality", {"Low", "Medium", "High"}, {200, 40}, {0, 0});
        w.Logout = Ui::CreateButton(*canvas, "Logout", "Logout", {120, 50}, {0, -100});
        Node* confirm = Ui::CreateRect(*canvas, "Confirm", {300, 200}, {0, -300});
        w.ConfirmLogout = Ui::CreateButton(*confirm, "Yes", "Yes", {100, 50}, {-60, 0});
        w.CancelLogout = Ui::CreateButton(*confirm, "No", "No", {100, 50}, {60, 0});
        w.PanelConfirmLogout = confirm;
        confirm->SetActive(false);
        // This is the scene's path, while the logout test checks for its name, Login. The
        // registration in SetUp ties the two together.
        w.SceneLogin = "Scenes/Login";
        w.BtnUrls = {{Ui::CreateButton(*canvas, "Site", "Site", {100, 50}, {0, -200}), "https://vantor.example/"}};
        // Widgets and panel are assigned inside the creation callback, so they are in place before
        // the first frame uses them.
        Node* node = App->GetRuntime().Instantiate("Settings", [&](Node& n) {
            auto* panel = n.AddBehaviour<UISettingController>();
            panel->SetWidgets(w);
            panel->Panel = Ref<Node>(canvas);
        });
        Step();
        return node->GetBehaviour<UISettingController>();
    }
    Slider* SliderNamed(const char* name) { return driver->Find(name)->GetBehaviour<Slider>(); }
    Toggle* ToggleNamed(const char* name) { return driver->Find(name)->GetBehaviour<Toggle>(); }
    // Reads the level that actually reached the mixer, in decibels, as opposed to the value the
    // panel holds.
    float MusicDb() { return Audio::GetMixer().VolumeDb(MixerChannel::Music); }
    std::string StoredSettings() { return KeyValueStore::Default().GetString("SETTING_INFO"); }

    std::unique_ptr<UiTestDriver> driver;
    std::vector<std::string> opened;
};

}  // namespace

// Follows one volume through 0.4, 0 on mute and 1.0 on unmute. Slider, panel value and mixer must
// agree after each switch.
TEST_F(FrameworkSettings, MutingAndUnmutingAChannel) {
    auto* panel = Open();
    Slider* music = SliderNamed("SliderMusic");
    music->SetValue(0.4f);
    EXPECT_FLOAT_EQ(panel->Info().VolumeMusic, 0.4f);

    ToggleNamed("MuteMusic")->SetIsOn(true);
    EXPECT_FLOAT_EQ(music->Value(), 0.0f);
    // A muted channel's slider is locked, so it cannot be moved away from zero while the toggle
    // still says muted.
    EXPECT_FALSE(music->Interactable);
    EXPECT_FLOAT_EQ(panel->Info().VolumeMusic, 0.0f);
    // The expected level comes from the same conversion the sound manager offers, so the test does
    // not fix a decibel scale of its own.
    EXPECT_FLOAT_EQ(MusicDb(), SoundMN::VolumeToDb(0.0f));

    ToggleNamed("MuteMusic")->SetIsOn(false);
    EXPECT_FLOAT_EQ(music->Value(), 1.0f) << "full volume, not the 0.4 before the mute";
    EXPECT_TRUE(music->Interactable);
    EXPECT_FLOAT_EQ(panel->Info().VolumeMusic, 1.0f);
    EXPECT_FLOAT_EQ(MusicDb(), SoundMN::VolumeToDb(1.0f));
}

// With no slider there is no slider change to carry the new volume, so the toggle itself has to
// update both the stored value and the mixer.
TEST_F(FrameworkSettings, AnUnmuteStoresTheVolumeItAppliesEvenWithoutASlider) {
    auto* panel = Open(false);
    ToggleNamed("MuteMusic")->SetIsOn(true);
    EXPECT_FLOAT_EQ(panel->Info().VolumeMusic, 0.0f);
    ToggleNamed("MuteMusic")->SetIsOn(false);
    EXPECT_FLOAT_EQ(panel->Info().VolumeMusic, 1.0f);
    EXPECT_FLOAT_EQ(MusicDb(), SoundMN::VolumeToDb(1.0f));
}

TEST_F(FrameworkSettings, StoredSettingsAreShownAndClosingStoresThem) {
    // Music at 0.0 has to come back as a muted channel with a locked slider, while sound at 0.5
    // stays unmuted. Quality 1 selects Medium.
    KeyValueStore::Default().SetString("SETTING_INFO", R"({"VolumeSound":0.5,"VolumeVfx":1.0,"VolumeMusic":0.0,"Quality":1})");
    auto* panel = Open();
    EXPECT_TRUE(ToggleNamed("MuteMusic")->IsOn());
    EXPECT_FALSE(SliderNamed("SliderMusic")->Interactable);
    EXPECT_FLOAT_EQ(SliderNamed("SliderMusic")->Value(), 0.0f);
    EXPECT_FALSE(ToggleNamed("MuteSound")->IsOn());
    EXPECT_FLOAT_EQ(SliderNamed("SliderSound")->Value(), 0.5f);
    EXPECT_EQ(driver->Find("Quality")->GetBehaviour<Dropdown>()->Value(), 1);

    driver->Find("Quality")->GetBehaviour<Dropdown>()->SetValue(2);
    // The level applies as soon as the option is chosen, without waiting for the panel to close.
    EXPECT_EQ(Engine::QualityLevel::Get(), 2);
    // Taken after the quality change, so the difference found below proves that closing the panel
    // is what writes the store.
    const std::string before = StoredSettings();
    panel->ClosePanel();
    EXPECT_FALSE(panel->Panel->ActiveSelf());
    EXPECT_NE(StoredSettings(), before);
    // The same text the game's own settings screen stores for these values.
    EXPECT_EQ(StoredSettings(), R"({"VolumeSound":0.5,"VolumeVfx":1.0,"VolumeMusic":0.0,"Quality":2})");
}

TEST_F(FrameworkSettings, LinksAndALogoutThatEndsAutomaticLogin) {
    // Automatic login starts switched on, otherwise the final check would pass without the logout
    // doing anything.
    PlayFabMN::SaveLoginInfoCustomID(true);
    Open();
    ASSERT_TRUE(driver->Click("Site"));
    // Comparing the whole list also proves that one click opens the link exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://vantor.example/"});

    Node* confirm = App->GetRuntime().Find("Canvas/Confirm");
    EXPECT_FALSE(confirm->ActiveSelf());
    // The first round is cancelled and must only hide the question again. The second is confirmed
    // and leads to the Login scene.
    ASSERT_TRUE(driver->Click("Logout"));
    EXPECT_TRUE(confirm->ActiveSelf());
    ASSERT_TRUE(driver->Click("No"));
    EXPECT_FALSE(confirm->ActiveSelf());
    ASSERT_TRUE(driver->Click("Logout"));
    ASSERT_TRUE(driver->Click("Yes"));
    Step(2);
    EXPECT_TRUE(App->GetRuntime().IsActiveScene("Login"));
    Core::Login::LoginInfo info;
    // The saved login survives the logout; only its automatic flag is cleared.
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(info));
    EXPECT_FALSE(info.IsAutoLogin);
}
