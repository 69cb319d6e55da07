#pragma once
// HubTemplates: the hub's screens made on demand, registered under their class names: home, equipment (fitted
// between the top bar and the tab bar), settings, and the screens still to come; and the hub scene's own
// pieces: the tab bar and the start-up controller.
#include "engine/core/Node.h"

namespace Vantor::Main {

class HubTemplates {
public:
    // Links the settings screen offers.
    static constexpr const char* WEBSITE_LINK = "https://vantor.example.com";
    static constexpr const char* PRIVACY_LINK = "https://vantor.example.com/privacy";
    static constexpr const char* SCENE_LOGIN = "VantorECS/Scenes/Login";

    static void Register();
    // Adds the tab bar (node "TabBar", toggles "TglMain" ... "TglLeaderboard") and the start-up controller to
    // the hub's canvas.
    static void BuildHub(Engine::Node& canvas);
};

}  // namespace Vantor::Main
