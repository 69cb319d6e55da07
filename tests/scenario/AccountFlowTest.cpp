// The account flow as the player meets it, headless against an embedded backend: boot, the login scene with
// its guest and e-mail logins, sign-up, the version gate and the single-device refusal, player creation, and
// the hub's place with its top bar.
#include <gtest/gtest.h>

#include "engine/app/DefaultWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "game/core/sound/SoundMN.h"
#include "game/createplayer/UICreatePlayerController.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/login/UILogin.h"
#include "game/login/UISignup.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/core/ui/SettingInfo.h"
#include "game/core/ui/UISettingController.h"
#include "platform/ads/SimulatedAdsProvider.h"
#include "platform/backend/EmbeddedBackend.h"
#include "tests/support/GameBootFixture.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Platform::Backend::EmbeddedBackend;

namespace {

constexpr const char* WRONG_LOGIN = "The e-mail address or the password is wrong";

class AccountFlowTest : public TestSupport::GameBootFixture {
protected:
    std::string Info() const { return Shown("Canvas/Info") ? TextOf("Canvas/Info") : std::string(); }

    void Type(const char* field, const std::string& text) {
        Node* node = Find(field);
        ASSERT_TRUE(node) << field;
        node->GetBehaviour<InputField>()->SetText("");
        ASSERT_TRUE(Driver->Type(field, text)) << field;
    }

    // Signs up through the form and waits for its answer on the info line.
    void SignUp(const std::string& email, const std::string& password, const std::string& confirm) {
        ASSERT_TRUE(Driver->Click("Canvas/Login/BtnGoRegister"));
        ASSERT_TRUE(Shown("Canvas/Signup"));
        EXPECT_FALSE(Shown("Canvas/Login"));
        Type("Canvas/Signup/InputEmail", email);
        Type("Canvas/Signup/InputPassword", password);
        Type("Canvas/Signup/InputConfirmPassword", confirm);
        // What the register button does; its button is off while a request is on its way.
        auto* signup = Find("Canvas/Signup")->GetBehaviour<Vantor::Login::UISignup>();
        signup->RegisterEmail();
        EXPECT_EQ(signup->_btnRegister->Interactable, password != confirm);
        ASSERT_TRUE(StepUntil([&] { return !Info().empty(); }));
        EXPECT_TRUE(signup->_btnRegister->Interactable);
    }

    void LogInByEmail(const std::string& email, const std::string& password) {
        Type("Canvas/Login/InputEmail", email);
        Type("Canvas/Login/InputPassword", password);
        ASSERT_TRUE(Driver->Click("Canvas/Login/BtnLogin"));
    }

    // Names the new player on the creation screen; waits for the hub (or for the error label).
    void CreatePlayer(const std::string& name) {
        Type("Canvas/InputPlayerName", name);
        ASSERT_TRUE(Driver->Click("Canvas/BtnCreatePlayer"));
    }

    bool WaitForHub() { return StepUntil([&] { return InHub(); }); }
};

}  // namespace

TEST_F(AccountFlowTest, BootStartsMutedWhenStoredSoCoversTheScreenAndTurnsTheBattleOffBeforeTheLogin) {
    Core::Setting::SettingInfo muted;
    muted.VolumeMusic = 0;
    Core::Extension::PlayerPrefsExtension::SetObject(Core::Setting::UISettingController::KEY_SETTING_INFO, muted);
    Boot();
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::LOADING); }));
    Driver->Step();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_FALSE(Vantor::GamePlay::GamePlaySystemGroup::Of(DefaultWorld::Get()).Enabled);
    float music = 0, sound = -1;
    ASSERT_TRUE(Audio::GetMixer().GetFloat(Core::Sound::SoundMN::KEY_VOLUME_MUSIC, music));
    ASSERT_TRUE(Audio::GetMixer().GetFloat(Core::Sound::SoundMN::KEY_VOLUME_SOUND, sound));
    EXPECT_EQ(music, Core::Sound::SoundMN::VolumeToDb(0));
    EXPECT_EQ(sound, Core::Sound::SoundMN::VolumeToDb(1));
    EXPECT_FALSE(InScene(Vantor::Scenes::LOGIN));

    // The login scene follows the boot wait; its controller takes the overlay down.
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::LOGIN); }));
    ASSERT_TRUE(StepUntil([&] { return !OverlayShown(); }, 3));
    EXPECT_TRUE(Shown("Canvas/Login"));
    EXPECT_FALSE(Shown("Canvas/Signup"));
    EXPECT_FALSE(Shown("Canvas/Update"));
    EXPECT_EQ(Find("Canvas/Login/InputPassword")->GetBehaviour<InputField>()->ContentType,
              InputContentType::Password);
}

TEST_F(AccountFlowTest, AFreshGuestNamesThePlayerAndAReturningGuestGoesStraightToTheHub) {
    BootToLogin();
    auto* login = Find("Canvas/Login")->GetBehaviour<Vantor::Login::UILogin>();
    login->LoginGuest();
    // One login at a time: the buttons are off until it answers.
    EXPECT_FALSE(login->_btnGuest->Interactable);
    EXPECT_FALSE(login->_btnLogin->Interactable);
    EXPECT_TRUE(OverlayShown());
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::CREATE_PLAYER) && !OverlayShown(); }));
    EXPECT_FALSE(Shown("Canvas/TxtNameError"));

    for (const std::string& name : {std::string("ab"), std::string(26, 'n')}) {
        CreatePlayer(name);
        ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/TxtNameError"); })) << name;
        ASSERT_TRUE(
            StepUntil([&] { return Find("Canvas/BtnCreatePlayer")->GetBehaviour<Button>()->Interactable; }));
        EXPECT_EQ(TextOf("Canvas/TxtNameError"), "Name must be between 3 and 25 characters.") << name;
        EXPECT_TRUE(InScene(Vantor::Scenes::CREATE_PLAYER));
        EXPECT_FALSE(PlayFabMN::Data().UserData.count("CHARACTER_4D"));
    }

    CreatePlayer("Hero");
    EXPECT_FALSE(Find("Canvas/BtnCreatePlayer")->GetBehaviour<Button>()->Interactable);
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::MAIN); }));
    // The character's look is cached, and stored on the device, before the hub is up.
    std::string look;
    ASSERT_TRUE(PlayFabMN::TryGetUserData("CHARACTER_4D", look));
    EXPECT_NE(look.find("\"Version\""), std::string::npos) << look;
    EXPECT_NE(KeyValueStore::Default().GetString(PlayFabMN::KEY_PLAYFAB_DATA_INFO).find("CHARACTER_4D"),
              std::string::npos);
    ASSERT_TRUE(WaitForHub());
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtPlayerName"), "Hero");
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtGold"), "500");
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtLevel"), "1");
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtEnergy"), "30/30");
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtAds"), "0");

    // A rewarded ad watched from the top bar is worth one ad credit.
    auto* ads = Find("Init/AdsProvider")->GetBehaviour<Platform::Ads::SimulatedAdsProvider>();
    ASSERT_TRUE(StepUntil([] { return Core::Ads::AdsMN::IsReadyShowRewardAd(); }));
    ASSERT_TRUE(Driver->Click("Canvas/TopBar/BtnAddAds"));
    ASSERT_TRUE(StepUntil([&] { return ads->IsShowingAd(); }));
    ads->FinishCountdown();
    ASSERT_TRUE(StepUntil([&] { return TextOf("Canvas/TopBar/TxtAds") == "1"; }));
    ASSERT_TRUE(StepUntil([&] {
        return Service->Store()
                   .GetUserData(PlayFabMN::Data().AccountInfo.PlayFabId, {}, false)
                   .count("CHARACTER_4D") > 0;
    }));

    // Next start: the toggle was off, so the form waits for a tap; the guest then goes straight to the hub.
    BootToLogin();
    for (int i = 0; i < 20; ++i) Driver->Step();
    EXPECT_TRUE(InScene(Vantor::Scenes::LOGIN));
    ASSERT_TRUE(Driver->Click("Canvas/Login/BtnGuest"));
    ASSERT_TRUE(WaitForHub());
    EXPECT_EQ(TextOf("Canvas/TopBar/TxtPlayerName"), "Hero");

    // Play starts a match.
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnPlay"));
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::GAMEPLAY); }));
}

TEST_F(AccountFlowTest, SignUpThenLogInByEmailAndNextTimeAutomatically) {
    BootToLogin();
    SignUp("ann@example.com", "secret-1", "secret-2");
    EXPECT_EQ(Info(), "Wrong Confirm Password");
    EXPECT_FALSE(Service->Store().FindPlayerByEmail("ann@example.com"));
    EXPECT_TRUE(Shown("Canvas/Signup"));

    Find("Canvas/Info")->SetActive(false);
    ASSERT_TRUE(Driver->Click("Canvas/Signup/BtnGoLogin"));
    SignUp("ann@example.com", "secret-1", "secret-1");
    EXPECT_EQ(Info(), "Congratulation!!! Your account is ready");
    EXPECT_TRUE(Shown("Canvas/Login"));
    EXPECT_FALSE(Shown("Canvas/Signup"));
    Core::Login::LoginInfo saved;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(saved));
    EXPECT_EQ(saved.TypeLogin, Core::Login::TypeLogin::Email);
    EXPECT_FALSE(saved.IsAutoLogin);
    // The login form is not refilled by the sign-up.
    EXPECT_EQ(Find("Canvas/Login/InputEmail")->GetBehaviour<InputField>()->GetText(), "");

    // A wrong password: the backend's words, the form back, the overlay gone.
    LogInByEmail("ann@example.com", "secret-9");
    ASSERT_TRUE(StepUntil([&] { return Info() == WRONG_LOGIN; }));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Shown("Canvas/Login"));
    EXPECT_TRUE(Find("Canvas/Login/BtnLogin")->GetBehaviour<Button>()->Interactable);

    ASSERT_TRUE(Driver->Click("Canvas/Login/TglAutoLogin"));
    LogInByEmail("ann@example.com", "secret-1");
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::CREATE_PLAYER) && !OverlayShown(); }));

    // Next start: the form fills itself from the saved login and logs in without a tap.
    Boot();
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::LOGIN); }));
    Driver->Step();
    EXPECT_EQ(Find("Canvas/Login/InputEmail")->GetBehaviour<InputField>()->GetText(), "ann@example.com");
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::CREATE_PLAYER); }));
}

TEST_F(AccountFlowTest, AnAccountOnlineOnAnotherDeviceIsRefusedAndLeavesNoSessionOrMark) {
    // The account is in use on another device, which marked itself a moment ago.
    EmbeddedBackend other(Service);
    bool ready = false;
    other.RegisterPlayFabUser({"bob@example.com", "secret-1", std::nullopt},
                              [&](const auto&) {
                                  Platform::Backend::UpdateUserDataRequest mark;
                                  mark.Data[PlayFabMN::KEY_LAST_DEVICE_LOGIN] = "\"other-device\"";
                                  mark.Permission = Platform::Backend::UserDataPermission::Private;
                                  other.UpdateUserData(mark, [&](int) { ready = true; }, {});
                              },
                              {});
    ASSERT_TRUE(BackendTest::PumpUntil([&] { return ready; }));
    const std::string playerId = other.PlayerId();

    BootToLogin();
    LogInByEmail("bob@example.com", "secret-1");
    ASSERT_TRUE(StepUntil([&] { return !Info().empty(); }));
    EXPECT_EQ(Info(), "Other player is online");
    EXPECT_EQ(Find("Canvas/Info")->GetBehaviour<Text>()->Color, glm::vec4(0.95f, 0.3f, 0.3f, 1.0f));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Shown("Canvas/Login"));
    EXPECT_FALSE(PlayFabMN::IsLogin());

    // A minute and more of game time later this device has not marked the account as its own.
    for (int i = 0; i < 700; ++i) Driver->Step();
    EXPECT_TRUE(InScene(Vantor::Scenes::LOGIN));
    auto records = Service->Store().GetUserData(playerId, {}, false);
    ASSERT_TRUE(records.count(PlayFabMN::KEY_LAST_DEVICE_LOGIN));
    EXPECT_EQ(records.at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).Value, "\"other-device\"");
}

TEST_F(AccountFlowTest, AnAppOlderThanTheBackendsMinimumStaysOnTheUpdatePanel) {
    Service->AdminSetTitleData("VERSION", "\"1.0.5\"");
    BootToLogin();
    ASSERT_TRUE(Driver->Click("Canvas/Login/BtnGuest"));
    ASSERT_TRUE(StepUntil([&] { return Shown("Canvas/Update"); }));
    ASSERT_TRUE(StepUntil([&] { return !OverlayShown(); }, 3));
    for (int i = 0; i < 30; ++i) Driver->Step();
    EXPECT_TRUE(InScene(Vantor::Scenes::LOGIN));

    std::string opened;
    UrlOpener::SetHandler([&](const std::string& url) { opened = url; });
    ASSERT_TRUE(Driver->Click("Canvas/Update/BtnUpdate"));
    UrlOpener::SetHandler({});
    EXPECT_EQ(opened, Vantor::Scenes::STORE_LINK);
}
