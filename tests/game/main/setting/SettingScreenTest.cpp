// The hub's settings screen as built for the game: volumes and mutes applied to the mixer and kept under
// "SETTING_INFO" when the screen closes, the quality level, and the link buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/QualityLevel.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/hub/HubTemplates.h"
#include "game/main/setting/UISettingController.h"
#include "tests/support/AccountFixture.h"

using namespace Engine;
using Core::Extension::PlayerPrefsExtension;
using Core::Setting::SettingInfo;
using Core::Sound::SoundMN;
using Vantor::Setting::UISettingController;

namespace {

// One row per mixer channel, so a single test body can run against all three. Name is appended to
// "Slider" and "TglMute" to form node names and must match the panel's layout. Stored is a pointer
// to member, so info.*c.Stored reads the channel's own volume field out of any SettingInfo.
struct Channel {
    const char* Name;  // the widgets' suffix
    const char* MixerKey;
    float SettingInfo::*Stored;
};
// Music has to stay first: the test that removes the music slider reads the mixer through
// CHANNELS[0].
const Channel CHANNELS[] = {{"Music", SoundMN::KEY_VOLUME_MUSIC, &SettingInfo::VolumeMusic},
                            {"Sound", SoundMN::KEY_VOLUME_SOUND, &SettingInfo::VolumeSound},
                            {"Vfx", SoundMN::KEY_VOLUME_VFX, &SettingInfo::VolumeVfx}};

class SettingScreen : public AccountFixture {
protected:
    // The base fixture goes first because App is used right after it. Silent audio is selected
    // before SoundMN is added, and the hub templates are registered before any test opens the
    // screen.
    void SetUp() override {
        AccountFixture::SetUp();
        Audio::UseSilent();
        Driver = std::make_unique<UiTestDriver>(*App);
        App->GetRuntime().Instantiate("Sound", [](Node& n) { n.AddBehaviour<SoundMN>(); });
        Vantor::Main::HubTemplates::Register();
        // The handler captures this fixture and records addresses instead of opening them, so
        // TearDown has to remove it before the fixture goes away.
        UrlOpener::SetHandler([this](const std::string& url) { Opened.push_back(url); });
    }
    // Undoes SetUp. The driver was built over *App, so it is released before the base fixture is
    // torn down, and audio is shut down last.
    void TearDown() override {
        UrlOpener::SetHandler(nullptr);
        Core::UI::PanelTemplates::Clear();
        Driver.reset();
        AccountFixture::TearDown();
        Audio::Shutdown();
    }

    // Opens the screen and runs its first frame, which reads what is stored.
    UISettingController& Open() {
        // The returned reference belongs to this opening of the screen. After ClosePanel the tests
        // call Open again and use the new reference.
        UISettingController::Open();
        Step();
        return *UISettingController::Instance().Get();
    }
    Slider& SliderOf(const Channel& c) {
        return *Driver->Find(std::string("UISettingController/Panel/Slider") + c.Name)->GetBehaviour<Slider>();
    }
    Toggle& MuteOf(const Channel& c) {
        return *Driver->Find(std::string("UISettingController/Panel/TglMute") + c.Name)->GetBehaviour<Toggle>();
    }
    static float Db(const Channel& c) {
        // A missing mixer key is reported by the expectation but does not stop the test; the
        // caller then gets this starting value of 1.
        float db = 1.0f;
        EXPECT_TRUE(Audio::GetMixer().GetFloat(c.MixerKey, db));
        return db;
    }
    static SettingInfo Stored() {
        // With no stored record this gives a default SettingInfo, so callers need no separate
        // check for a missing one.
        return PlayerPrefsExtension::GetObject<SettingInfo>(UISettingController::KEY_SETTING_INFO).value_or(SettingInfo{});
    }

    std::unique_ptr<UiTestDriver> Driver;
    std::vector<std::string> Opened;
};

}  // namespace

TEST_F(SettingScreen, EachChannelsVolumeAndMuteReachTheMixerAndAreStoredOnClose) {
    for (const Channel& c : CHANNELS) {
        SCOPED_TRACE(c.Name);
        // The previous channel's pass stored a record when it closed, so it is removed here and
        // every channel starts from the defaults.
        KeyValueStore::Default().DeleteKey(UISettingController::KEY_SETTING_INFO);
        UISettingController& screen = Open();
        // Nothing stored: full volume, nothing muted.
        EXPECT_FLOAT_EQ(SliderOf(c).Value(), 1.0f);
        EXPECT_FALSE(MuteOf(c).IsOn());

        SliderOf(c).SetValue(0.4f);
        // The mixer works in decibels while the slider and the record hold 0 to 1, so the expected
        // level goes through SoundMN's own conversion.
        EXPECT_FLOAT_EQ(Db(c), SoundMN::VolumeToDb(0.4f));
        EXPECT_FLOAT_EQ(screen.Info().*c.Stored, 0.4f);

        // Muting goes through a real click. It acts as volume 0: the mixer gets the level for 0,
        // and the slider moves to 0 and stops taking input.
        ASSERT_TRUE(Driver->Click(std::string("UISettingController/Panel/TglMute") + c.Name));
        EXPECT_FLOAT_EQ(Db(c), SoundMN::VolumeToDb(0.0f));
        EXPECT_FALSE(SliderOf(c).Interactable);
        EXPECT_FLOAT_EQ(SliderOf(c).Value(), 0.0f);
        screen.ClosePanel();
        EXPECT_FALSE(UISettingController::IsOpen());
        // The stored volume is now 0 and the 0.4 is no longer in that field.
        EXPECT_FLOAT_EQ(Stored().*c.Stored, 0.0f);

        // Opened again on a muted channel: the mute is on and the slider shut at 0.
        UISettingController& again = Open();
        EXPECT_TRUE(MuteOf(c).IsOn());
        EXPECT_FALSE(SliderOf(c).Interactable);
        EXPECT_FLOAT_EQ(SliderOf(c).Value(), 0.0f);
        // Unmuting plays and stores full volume, not the 0.4 from before the mute.
        ASSERT_TRUE(Driver->Click(std::string("UISettingController/Panel/TglMute") + c.Name));
        EXPECT_TRUE(SliderOf(c).Interactable);
        EXPECT_FLOAT_EQ(SliderOf(c).Value(), 1.0f);
        EXPECT_FLOAT_EQ(Db(c), SoundMN::VolumeToDb(1.0f));
        EXPECT_FLOAT_EQ(again.Info().*c.Stored, 1.0f);
        again.ClosePanel();
        EXPECT_FLOAT_EQ(Stored().*c.Stored, 1.0f);
    }
}

TEST_F(SettingScreen, AMuteWithoutItsSliderStoresTheVolumeItPlaysAt) {
    UISettingController& screen = Open();
    // A layout without the music slider: muting and unmuting store what the mixer plays.
    Driver->Find("UISettingController/Panel/SliderMusic")->Destroy();
    // A frame passes between removing the slider and the click, so the toggle is handled by a
    // screen that already lacks it.
    Step();
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/TglMuteMusic"));
    EXPECT_FLOAT_EQ(screen.Info().VolumeMusic, 0.0f);
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/TglMuteMusic"));
    EXPECT_FLOAT_EQ(Db(CHANNELS[0]), SoundMN::VolumeToDb(1.0f));
    EXPECT_FLOAT_EQ(screen.Info().VolumeMusic, 1.0f);
}

TEST_F(SettingScreen, QualityIsAppliedAndKeptOnlyWhenTheScreenCloses) {
    UISettingController& screen = Open();
    // The level takes effect at once, before anything is stored; only ClosePanel writes the
    // record.
    screen.ChangeQuality(2);
    EXPECT_EQ(Engine::QualityLevel::Get(), 2);
    // Left without closing (a scene change takes it away): nothing is stored.
    UISettingController::Instance()->GetNode().Destroy();
    Step();
    EXPECT_EQ(KeyValueStore::Default().GetString(UISettingController::KEY_SETTING_INFO), "");

    UISettingController& again = Open();
    again.ChangeQuality(2);
    again.ClosePanel();
    EXPECT_EQ(Stored().Quality, 2);
    // A third opening proves the round trip: the dropdown has to start at the stored 2.
    Open();
    EXPECT_EQ(Driver->Find("UISettingController/Panel/DropdownQuality")->GetBehaviour<Dropdown>()->Value(), 2);
    // The level is engine-wide and would outlive this screen, so it is put back for the tests that
    // follow.
    Engine::QualityLevel::Set(0);
}

TEST_F(SettingScreen, TheDropdownOffersTheEnginesLevelsAndAPickDrawsTheNextFrameAtIt) {
    UISettingController& screen = Open();
    const std::string dropdownPath = "UISettingController/Panel/DropdownQuality";
    Dropdown& dropdown = *Driver->Find(dropdownPath)->GetBehaviour<Dropdown>();
    EXPECT_EQ(dropdown.Options(), Engine::QualityLevel::Names());
    EXPECT_EQ(dropdown.Caption->Content, "Low");
    // Starting from "Low", this order makes each pick a real change, and the last one leaves the
    // engine at its low level.
    for (int level : {Engine::QualityLevel::HIGH, Engine::QualityLevel::MEDIUM, Engine::QualityLevel::LOW}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Driver->Click(dropdownPath));
        Node* list = Driver->Find("DropdownList");
        ASSERT_NE(list, nullptr);
        // The list appears only after the click, so the item's path is built from the parent it
        // was actually given. Items are named by level number, such as "Item 2".
        ASSERT_TRUE(Driver->Click(list->Parent()->Name() + "/DropdownList/Items/Item " + std::to_string(level)));
        EXPECT_EQ(Engine::QualityLevel::Get(), level);
        EXPECT_EQ(screen.Info().Quality, level);
        // The pick changes the engine's level and the screen's info immediately, but the renderer
        // reports the level of a drawn frame, so one frame has to run first.
        Step();
        EXPECT_EQ(App->GetRenderer().FrameQualityLevel(), level);
    }
}

TEST_F(SettingScreen, LinkButtonsOpenTheirAddresses) {
    Open();
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/BtnWebsite"));
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/BtnPrivacy"));
    // Comparing the whole list checks the order and also that each click opened exactly one
    // address.
    EXPECT_EQ(Opened, (std::vector<std::string>{Vantor::Main::HubTemplates::WEBSITE_LINK,
                                                Vantor::Main::HubTemplates::PRIVACY_LINK}));
}
