#pragma once
// UILoginController: the login scene's controller. It wires the login form, the sign-up form and the update
// panel together, shows the info line, and routes a successful login: to the update panel when the app is too
// old, back to the form when another device holds the account (the session is dropped), else to player
// creation or, when the player already has a character, to the hub.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"
#include "game/login/UILogin.h"
#include "game/login/UISignup.h"
#include "game/login/UIUpdate.h"

namespace Vantor::Login {

class UILoginController : public Core::DesignPattern::Singleton<UILoginController> {
public:
    static constexpr const char* TEXT_OTHER_DEVICE = "Other player is online";
    static constexpr const char* SCENE_MAIN = "Main";
    static constexpr const char* SCENE_CREATE_PLAYER = "CreatePlayer";
    static constexpr const char* KEY_CHARACTER_4D = "CHARACTER_4D";

    // Scene settings.
    Engine::Ref<Engine::Text> _txtInfo;
    Engine::Ref<Engine::Node> _objInfo;
    Engine::Ref<UILogin> _uiLogin;
    Engine::Ref<UISignup> _uiRegister;
    Engine::Ref<UIUpdate> _uiUpdate;
    glm::vec4 _colorError{0.95f, 0.3f, 0.3f, 1.0f};
    glm::vec4 _colorSuccess{0.35f, 0.9f, 0.45f, 1.0f};

    // Hides both forms, then shows `panel` when given.
    void OpenSinglePanel(Engine::Node* panel);
    void OpenInfoError(const std::string& text);
    void OpenInfoSuccess(const std::string& text);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLoginSuccess(const Platform::Backend::LoginResult& result);
    void OnLoginError(const std::string& text);
    void OpenInfo(const std::string& text, const glm::vec4& color);
};

}  // namespace Vantor::Login
