#pragma once
// HubStandIns: the hub's screens and start-up steps that are not in this build yet, shaped like the real ones
// so the hub runs: each screen is made on demand and shows a plain "coming" label (the tab bar and the home
// screen's buttons open and close it as they will the real one), each start-up step and each call of another
// module only logs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIResourcePanelController.h"

namespace Vantor::Main::StandIn {

// A screen made on demand that only says it is coming.
template <typename T>
class ComingScreen : public Core::ResourcePanel::UIResourcePanelController<T> {};

// Map selection: the chosen map itself is the real Map::UIMapController::IndexCurrentMap.
class UIMapController : public ComingScreen<UIMapController> {
public:
    static void Init();
};

// Registers the "coming" screens' templates under their class names.
void RegisterTemplates();

}  // namespace Vantor::Main::StandIn
