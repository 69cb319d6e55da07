/*
 * Hands the merge request to the tab bar's static panel opener, naming the panel by type.
 */
#include "game/main/equipment/EquipmentScreenStandIn.h"

#include "engine/core/Log.h"
#include "game/main/hub/HubStandIns.h"
#include "game/main/hub/UIBotController.h"

namespace Vantor::Equipment {

void EquipmentScreenStandIn::OpenMerge() { Main::UIBotController::OpenPanel<Main::StandIn::UIMergeController>(); }

}  // namespace Vantor::Equipment
