#pragma once
// UISignup: the sign-up form: e-mail, password and its confirmation (both masked). A successful sign-up saves
// the e-mail login (without automatic login) and hands the player back to the login form. The register button
// is off while the request is on its way.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Vantor::Login {

class UISignup : public Engine::Behaviour {
public:
    static constexpr const char* TEXT_WRONG_CONFIRM = "Wrong Confirm Password";
    static constexpr const char* TEXT_ACCOUNT_READY = "Congratulation!!! Your account is ready";

    // Scene settings.
    Engine::Ref<Engine::Button> _btnRegister;
    Engine::Ref<Engine::Button> _btnGoLogin;
    Engine::Ref<Engine::InputField> _inputEmail;
    Engine::Ref<Engine::InputField> _inputPassword;
    Engine::Ref<Engine::InputField> _inputConfirmPassword;

    std::function<void(const std::string&)> ActionError;
    std::function<void(const std::string&)> ActionSuccess;
    std::function<void()> ActionGoLogin;

    void RegisterEmail();
    bool IsPending() const { return _isPending; }

protected:
    void Awake() override;

private:
    void SetPending(bool isPending);

    bool _isPending = false;
};

}  // namespace Vantor::Login
