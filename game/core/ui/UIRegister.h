#pragma once
// The framework's registration form: display name, e-mail, password and its confirmation. A registration
// saves the e-mail login without automatic login. Virtual, so a game can derive its own form.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Core::Login {

struct RegisterWidgets {
    Engine::Ref<Engine::Button> BtnRegister, BtnGoLogin;
    Engine::Ref<Engine::InputField> InputName, InputEmail, InputPassword, InputConfirmPassword;
};

class UIRegister : public Engine::Behaviour {
public:
    static constexpr const char* WRONG_CONFIRM_PASSWORD = "Wrong Confirm Password";

    std::function<void(const std::string&)> ActionError;
    std::function<void()> ActionSuccess;
    std::function<void()> ActionGoLogin;

    // The widgets bind in the creation step: hand them over here, or through SetWidgets before it runs.
    explicit UIRegister(RegisterWidgets widgets = {}) : _widgets(std::move(widgets)) {}
    void SetWidgets(RegisterWidgets widgets) { _widgets = std::move(widgets); }

    virtual void RegisterEmail();

protected:
    void Awake() override;

private:
    static std::string TextOf(const Engine::Ref<Engine::InputField>& input);

    RegisterWidgets _widgets;
};

}  // namespace Core::Login
