#include "game/main/equipment/EquipmentScreenStandIn.h"

#include "engine/core/Log.h"
#include "game/main/hub/HubStandIns.h"
#include "game/main/hub/UIBotController.h"

namespace Vantor::Equipment {

bool EquipmentScreenStandIn::IsTutorialDone(int /*step*/) { return false; }

void EquipmentScreenStandIn::OpenTutorial(int step, const std::string& highlight, const std::string& text,
                                          const std::string& position, bool hand) {
    Engine::Log::Info("Stand-in: tutorial step {} on {} at {}{}: {}", step, highlight, position, hand ? " with hand" : "",
                      text);
}

void EquipmentScreenStandIn::CloseTutorial() { Engine::Log::Info("Stand-in: tutorial closed"); }

}  // namespace Vantor::Equipment
