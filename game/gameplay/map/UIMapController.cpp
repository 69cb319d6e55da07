#include "game/gameplay/map/UIMapController.h"

#include "engine/core/Log.h"

namespace Vantor::Map {

void UIMapController::SaveIndex() {
    Engine::Log::Info("Map records saved: {} = {}, {} = {}", KEY_INDEX_CURRENT_MAP, IndexCurrentMap,
                      KEY_INDEX_MAP_UNLOCK, IndexMapUnlock);
}

}  // namespace Vantor::Map
