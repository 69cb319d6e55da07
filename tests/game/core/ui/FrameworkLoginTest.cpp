/*
 * Plays the login and registration screens as a user would: fill fields, press buttons, then step
 * frames until a scene or a message changes. The fixture registers three scenes, builds the Login
 * one from code and loads it, so a test begins with the login panel showing. Requests go to the
 * backend service the fixture holds, and the results are read back from the active scene, the
 * saved login info and the service's own store. Answers arrive over later frames, so a test has to
 * wait with StepUntil before it checks an outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UILogin.h"
#include "game/core/ui/UILoginController.h"
#include "game/core/ui/UIRegister.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/AccountFixture.h"

using namespace Engine;
using namespace Core::Login;
using Core::PlayFab::PlayFabMN;
using Platform::Backend::BackendClient;

namespace {

class FrameworkLogin : public AccountFixture {
protected:
    // All three scenes are registered before the load that names one of them. The load is
    // asynchronous, so two frames are stepped to have the widgets in place when a test body
    // starts.
    void SetUp() override {
        AccountFixture::SetUp();
        CreateManagers();
        for (const char* scene : {"Init", "Normal"})
            App->GetRuntime().RegisterScene({scene, std::string("Scenes/") + scene, [](Runtime&) {}});
        // The builder runs again on each load of Login, so widget pointers from an earlier load
        // must not be kept. The helpers below look nodes up by path on each call for that reason.
        App->GetRuntime().RegisterScene({"Login", "Scenes/Login", [this](Runtime& rt) { BuildLoginScene(rt); }});
        App->GetRuntime().LoadSceneAsync("Login");
        Step(2);
    }

    void BuildLoginScene(Runtime& rt) {
        Node* canvas = Ui::CreateCanvas(rt, "Canvas");
        Node* loginPanel = Ui::CreateRect(*canvas, "LoginPanel", {540, 960});
        LoginWidgets lw;
        lw.InputEmail = Ui::CreateInputField(*loginPanel, "Email", {300, 50}, {0, 200});
        lw.InputPassword = Ui::CreateInputField(*loginPanel, "Password", {300, 50}, {0, 130});
        lw.TglAutoLogin = Ui::CreateToggle(*loginPanel, "AutoLogin", {40, 40}, {0, 60});
        lw.BtnLogin = Ui::CreateButton(*loginPanel, "Login", "Login", {200, 60}, {0, 0});
        lw.BtnGuest = Ui::CreateButton(*loginPanel, "Guest", "Guest", {200, 60}, {0, -80});
        lw.BtnGoRegister = Ui::CreateButton(*loginPanel, "GoRegister", "Register", {200, 60}, {0, -160});
        // Init is where an account without user data ends up, Normal where one with user data
        // does. Both are registered as empty scenes, because only the arrival matters.
        lw.SceneInitLoading = "Init";
        lw.SceneNormalLoading = "Normal";
        Node* registerPanel = Ui::CreateRect(*canvas, "RegisterPanel", {540, 960});
        RegisterWidgets rw;
        rw.InputName = Ui::CreateInputField(*registerPanel, "Name", {300, 50}, {0, 270});
        rw.InputEmail = Ui::CreateInputField(*registerPanel, "RegEmail", {300, 50}, {0, 200});
        rw.InputPassword = Ui::CreateInputField(*registerPanel, "RegPassword", {300, 50}, {0, 130});
        rw.InputConfirmPassword = Ui::CreateInputField(*registerPanel, "RegConfirm", {300, 50}, {0, 60});
        rw.BtnRegister = Ui::CreateButton(*registerPanel, "Register", "Register", {200, 60}, {0, -20});
        rw.BtnGoLogin = Ui::CreateButton(*registerPanel, "GoLogin", "Back", {200, 60}, {0, -100});
        // Switched off before its behaviour is added, so the scene starts on the login panel
        // alone.
        registerPanel->SetActive(false);
        // The message line starts empty and inactive, which lets a test take its becoming active
        // as the sign that a message was shown.
        Text* info = Ui::CreateText(*canvas, "Info", "", 24, {500, 40}, {0, 400});
        info->GetNode().SetActive(false);
        // The behaviours come last: each takes its filled widget struct, and the controller needs
        // both panels' behaviours as well as the message line.
        auto* login = loginPanel->AddBehaviour<UILogin>(lw);
        auto* registration = registerPanel->AddBehaviour<UIRegister>(rw);
        canvas->AddBehaviour<UILoginController>(info, &info->GetNode(), login, registration);
    }

    Node* Find(const char* path) { return App->GetRuntime().Find(path); }
    InputField* Input(const char* path) { return Find(path)->GetBehaviour<InputField>(); }
    // Raises the click event directly, with no pointer position or frame involved, so effects that
    // happen inside the handler can be checked on the very next line.
    void Press(const char* path) { Find(path)->GetBehaviour<Button>()->OnClick.Invoke(); }
    Text* Info() { return Find("Canvas/Info")->GetBehaviour<Text>(); }
    bool SceneIs(const char* name) { return App->GetRuntime().IsActiveScene(name); }

    // An e-mail account made straight on the service, with or without a user-data record.
    void MakeEmailAccount(const std::string& email, const std::string& password, bool withData) {
        // A second client on the same service makes the account, so the client under test is not
        // the one that registers it.
        auto other = std::make_unique<Platform::Backend::EmbeddedBackend>(Service);
        bool done = false;
        other->RegisterPlayFabUser({email, password, std::string("Someone")},
                                   [&](const Platform::Backend::RegisterPlayFabUserResult&) { done = true; }, {});
        // The callback writes to a local flag by reference, so the answer is awaited here before
        // the function can return normally.
        ASSERT_TRUE(BackendTest::PumpUntil([&] { return done; }));
        if (!withData) return;
        done = false;
        // The update names no player, so it has to follow the registration on the same client. One
        // record, LEVEL, is enough to make the account count as having data.
        other->UpdateUserData({{{"LEVEL", "3"}}, std::nullopt, std::nullopt}, [&](int) { done = true; }, {});
        ASSERT_TRUE(BackendTest::PumpUntil([&] { return done; }));
    }
    // Returns as soon as the button is pressed. The caller waits for the scene or the message that
    // the answer brings.
    void LogInWithEmail(const std::string& email, const std::string& password) {
        Input("Canvas/LoginPanel/Email")->SetText(email);
        Input("Canvas/LoginPanel/Password")->SetText(password);
        Press("Canvas/LoginPanel/Login");
    }
};

}  // namespace

TEST_F(FrameworkLogin, AGuestLoginOfANewAccountGoesToTheNewAccountScene) {
    Press("Canvas/LoginPanel/Guest");
    // No frame has been stepped since the press, so the overlay must open in the click handler
    // itself and not when the answer comes.
    EXPECT_TRUE(OverlayShown());
    ASSERT_TRUE(StepUntil([&] { return SceneIs("Init"); }));
    // The overlay is expected to be gone two frames after the new scene becomes active, not at the
    // moment of the change.
    Step(2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(PlayFabMN::IsLogin());
    EXPECT_EQ(PlayFabMN::Data().AccountInfo.PlayFabId, BackendClient::Default().PlayerId()) << "the cache is filled";
    LoginInfo saved;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(saved));
    // A guest login is stored as a custom ID login. The toggle was never touched, so automatic
    // login is stored as off.
    EXPECT_EQ(saved.TypeLogin, TypeLogin::CustomID);
    EXPECT_FALSE(saved.IsAutoLogin);
}

// Two accounts differ only in their user data: the one with LEVEL leads to Normal, the one without
// leads to Init.
TEST_F(FrameworkLogin, AnExistingAccountGoesByWhetherItHasUserData) {
    MakeEmailAccount("full@example.com", "secret-1", true);
    MakeEmailAccount("empty@example.com", "secret-2", false);
    // Set before the login, because the choice is saved together with the credentials.
    Find("Canvas/LoginPanel/AutoLogin")->GetBehaviour<Toggle>()->SetIsOn(true);
    LogInWithEmail("full@example.com", "secret-1");
    ASSERT_TRUE(StepUntil([&] { return SceneIs("Normal"); }));
    LoginInfo saved;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(saved));
    EXPECT_EQ(saved.TypeLogin, TypeLogin::Email);
    EXPECT_EQ(saved.Password, std::optional<std::string>("secret-1"));
    EXPECT_TRUE(saved.IsAutoLogin);

    // Without this the reloaded form would log in by itself with the saved account, and the second
    // login would not be the one tested.
    PlayFabMN::SetAutoLogin(false);
    App->GetRuntime().LoadSceneAsync("Login");
    Step(2);
    EXPECT_EQ(Input("Canvas/LoginPanel/Email")->GetText(), "full@example.com") << "filled from the saved login";
    LogInWithEmail("empty@example.com", "secret-2");
    ASSERT_TRUE(StepUntil([&] { return SceneIs("Init"); }));
}

// The account exists and only the password is wrong, so the refusal comes from the service and not
// from a check in the form.
TEST_F(FrameworkLogin, AFailedLoginShowsTheBackendsMessage) {
    MakeEmailAccount("someone@example.com", "right-one", false);
    LogInWithEmail("someone@example.com", "wrong-one");
    ASSERT_TRUE(StepUntil([&] { return Find("Canvas/Info")->ActiveSelf(); }));
    // The wording belongs to the backend, so only its presence is tested. The colour is compared
    // with the controller's own field, so restyling does not break the test.
    EXPECT_FALSE(Info()->Content.empty());
    EXPECT_EQ(Info()->Color, Find("Canvas")->GetBehaviour<UILoginController>()->ColorError);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Find("Canvas/LoginPanel")->ActiveSelf());
    EXPECT_TRUE(SceneIs("Login"));
}

TEST_F(FrameworkLogin, RegistrationChecksTheConfirmationAndSendsTheName) {
    Press("Canvas/LoginPanel/GoRegister");
    EXPECT_FALSE(Find("Canvas/LoginPanel")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/RegisterPanel")->ActiveSelf());
    Input("Canvas/RegisterPanel/Name")->SetText("Ranger");
    Input("Canvas/RegisterPanel/RegEmail")->SetText("ranger@example.com");
    Input("Canvas/RegisterPanel/RegPassword")->SetText("long-password");
    // Differs from the password in the last letter only and has the same length, so comparing
    // lengths would not be enough to notice it.
    Input("Canvas/RegisterPanel/RegConfirm")->SetText("long-passwore");
    Press("Canvas/RegisterPanel/Register");
    EXPECT_EQ(Info()->Content, "Wrong Confirm Password");
    // A request would have opened the overlay at once, as the second press shows, so the mismatch
    // is caught before anything is sent.
    EXPECT_FALSE(OverlayShown());

    Input("Canvas/RegisterPanel/RegConfirm")->SetText("long-password");
    Press("Canvas/RegisterPanel/Register");
    EXPECT_TRUE(OverlayShown());
    // Waits for the text and not for the line to become active, since the earlier error has
    // already made it visible.
    ASSERT_TRUE(StepUntil([&] { return Info()->Content == "Success Register"; }));
    EXPECT_EQ(Info()->Color, Find("Canvas")->GetBehaviour<UILoginController>()->ColorSuccess);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Find("Canvas/LoginPanel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/RegisterPanel")->ActiveSelf());
    // Read from the service's store under the client's current player ID, which proves both that
    // the name was sent and that registration left the client with a player.
    EXPECT_EQ(Service->Store().FindPlayer(BackendClient::Default().PlayerId())->DisplayName, "Ranger");
    LoginInfo saved;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(saved));
    EXPECT_EQ(saved.Email, std::optional<std::string>("ranger@example.com"));
    EXPECT_FALSE(saved.IsAutoLogin);
}

// The form was already shown once during set-up, before this login was saved. Hiding and showing
// it again must therefore start the login, with no button pressed. The guest account is new, so it
// leads to Init.
TEST_F(FrameworkLogin, ShowingTheFormWithAutomaticLoginLogsInEachTime) {
    PlayFabMN::SaveLoginInfoCustomID(true);
    Node* form = Find("Canvas/LoginPanel");
    form->SetActive(false);
    form->SetActive(true);
    EXPECT_TRUE(OverlayShown());
    ASSERT_TRUE(StepUntil([&] { return SceneIs("Init"); }));
}
