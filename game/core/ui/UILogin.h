#pragma once
// The framework's login form: e-mail and password, or a guest login with this device's id, and automatic
// login from the saved record each time the form is shown. After a login it loads the new-account scene or
// the existing-account scene. The operations are virtual, so a game can derive its own form.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/backend/BackendTypes.h"

namespace Core::Login {

// What the builder hands the form, before its creation step. Buttons may be absent.
struct LoginWidgets {
    Engine::Ref<Engine::Button> BtnLogin, BtnGoRegister, BtnGuest;
    Engine::Ref<Engine::InputField> InputEmail, InputPassword;
    Engine::Ref<Engine::Toggle> TglAutoLogin;
    bool IsAutoJoinRoom = false;
    std::string SceneInitLoading;    // loaded after the login of a new account (or one with no user data)
    std::string SceneNormalLoading;  // loaded after the login of an existing account
};

class UILogin : public Engine::Behaviour {
public:
    std::function<void()> ActionSuccess;
    std::function<void(const std::string&)> ActionError;
    std::function<void()> ActionGoRegister;

    // The widgets bind in the creation step: hand them over here, or through SetWidgets before it runs.
    explicit UILogin(LoginWidgets widgets = {}) : _widgets(std::move(widgets)) {}
    void SetWidgets(LoginWidgets widgets) { _widgets = std::move(widgets); }

    virtual void SetUp();
    virtual void AutoLogin();
    virtual void LoginEmail();
    virtual void LoginGuest();

protected:
    void Awake() override;
    void OnEnable() override;
    virtual Engine::Routine OnSuccessLogin(Platform::Backend::LoginResult result);
    // A hook of derived forms, awaited before the scene changes when IsAutoJoinRoom; ends at once here.
    virtual Engine::Routine AutoJoinRoom(Platform::Backend::LoginResult result);

private:
    // The common end of both logins: save the login, tell the listeners, change scene, fill the cache.
    void Succeed(const Platform::Backend::LoginResult& result, const std::function<void()>& saveLogin);
    void Fail(const Platform::Backend::BackendError& error);
    bool IsAutoLoginChecked() const;

    LoginWidgets _widgets;
};

}  // namespace Core::Login
