#pragma once
// MissionScreenTemplate: builds the missions screen in code (its own canvas: the daily header with the
// countdown, the achievement header, the list with its two row kinds and the close button) and registers
// it as the template UIMissionController opens.
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/main/mission/UIMission.h"

namespace Vantor::Missions {

class MissionScreenTemplate {
public:
    static constexpr float ROW_WIDTH = 500.0f;
    static constexpr float ROW_HEIGHT = 130.0f;

    static void Register();
    // The look of the hub's pop-up screens: a canvas on `root` with a panel between the top bar and the tab
    // bar and a close button in its corner (added to `closeButtons`). Returns the panel.
    static Engine::Node& CreatePanel(Engine::Node& root,
                                     std::vector<Engine::Ref<Engine::Button>>& closeButtons);
    // Makes one row under `parent`; the CompleteDaily row stands out by its colour.
    static UIMission* CreateRow(Engine::Node& parent, bool isCompleteDaily);
};

}  // namespace Vantor::Missions
