#pragma once
// UILogin: the login form: e-mail and password (masked), or a guest login with the device id, and the
// "log in automatically next time" toggle. It fills itself from the saved login and logs in on its own when
// that login asks for it. Its two login buttons are off while a login is on its way.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/backend/BackendClient.h"

namespace Vantor::Login {

class UILogin : public Engine::Behaviour {
public:
    // Scene settings.
    Engine::Ref<Engine::Button> _btnLogin;
    Engine::Ref<Engine::Button> _btnGoRegister;
    Engine::Ref<Engine::Button> _btnGuest;
    Engine::Ref<Engine::InputField> _inputEmail;
    Engine::Ref<Engine::InputField> _inputPassword;
    Engine::Ref<Engine::Toggle> _tglAutoLogin;

    std::function<void(const Platform::Backend::LoginResult&)> ActionSuccess;
    std::function<void(const std::string&)> ActionError;
    std::function<void()> ActionGoRegister;

    void SetUp();
    void AutoLogin();
    void LoginEmail();
    void LoginGuest();
    void OnErrorLogin(const Platform::Backend::BackendError& error);

    bool IsPending() const { return _isPending; }
    // Turns the login buttons off while a login is on its way, and on again.
    void SetPending(bool isPending);

protected:
    void Awake() override;
    void Start() override;

private:
    std::string Typed(const Engine::Ref<Engine::InputField>& field) const;
    // Sends a login through `send` with the overlay up; a success saves the login with `save` (given the
    // toggle's state) and goes on to ActionSuccess, a failure turns the buttons back on.
    void SendLogin(const std::function<void(Platform::Backend::ResultCallback<Platform::Backend::LoginResult>,
                                            Platform::Backend::ErrorCallback)>& send,
                   std::function<void(bool isAutoLogin)> save);
    bool IsAutoLoginOn() const;

    bool _isPending = false;
};

}  // namespace Vantor::Login
