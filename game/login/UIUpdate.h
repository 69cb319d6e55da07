#pragma once
// UIUpdate: the update panel, shown when this app is older than the minimum version the backend asks for
// (title data "VERSION"); its button opens the app's store address.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace Vantor::Login {

class UIUpdate : public Engine::Behaviour {
public:
    static constexpr const char* KEY_VERSION = "VERSION";

    // Scene settings.
    Engine::Ref<Engine::Button> _btnUpdate;
    std::string _linkUpdated;  // the app's store address

    // Shows the panel exactly when the app's version is below the cached "VERSION"; true when the app may go
    // on. A missing or unreadable "VERSION" (or app version) lets it go on, logged.
    bool CheckUpdate();

protected:
    void Awake() override;
};

}  // namespace Vantor::Login
