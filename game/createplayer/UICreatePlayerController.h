#pragma once
// UICreatePlayerController: the player-creation scene: the player types a display name, the backend takes it,
// the character shown on the screen is stored as "CHARACTER_4D" and the hub loads. Name errors show under the
// input; the button is off while a name is on its way.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::CreatePlayer {

class UICreatePlayerController : public Core::DesignPattern::Singleton<UICreatePlayerController> {
public:
    static constexpr const char* KEY_CHARACTER_4D = "CHARACTER_4D";
    static constexpr const char* SCENE_MAIN = "Main";
    static constexpr const char* BACKEND_INVALID_INPUT = "Invalid input parameters";
    static constexpr const char* TEXT_NAME_LENGTH = "Name must be between 3 and 25 characters.";

    // Scene settings.
    Engine::Ref<Platform::Rig::CharacterRig> _character;
    Engine::Ref<Engine::Button> _btnCreatePlayer;
    Engine::Ref<Engine::InputField> _inputPlayerName;
    Engine::Ref<Engine::Text> _txtNameError;

    void CreatePlayer();
    void SavePlayer();
    void OpenNameError(const std::string& message);
    bool IsPending() const { return _isPending; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetPending(bool isPending);

    bool _isPending = false;
};

}  // namespace Vantor::CreatePlayer
