#pragma once
// MapScreenTemplate: the map selection screen built in code: its own canvas above the hub with a blocker,
// the horizontal scroll of cards (each card centrable: the content has half a viewport of room at both
// ends), the description and the Choose and close buttons. Register makes it what UIMapController::Open
// builds.
#include <memory>

#include "engine/core/Runtime.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/map/UIMapController.h"

namespace Vantor::Map {

class MapScreenTemplate {
public:
    static constexpr int SORT_ORDER = 30;         // above the hub's screens, below the framework overlays
    static constexpr float VIEW_WIDTH = 540.0f;   // the scroll view, as wide as the screen
    static constexpr float CARD_WIDTH = 300.0f;
    static constexpr float CARD_HEIGHT = 380.0f;
    static constexpr float CARD_SPACING = 340.0f;  // between card centres

    // Registers the screen's template; `data` null: the maps table "maps" is loaded when the screen opens.
    static void Register(std::shared_ptr<const MapDataSO> data = nullptr);
    // The template of one card.
    static Engine::Prefab CardPrefab();
    // Builds the screen on `root` and returns its controller.
    static UIMapController* Build(Engine::Node& root, std::shared_ptr<const MapDataSO> data);
};

}  // namespace Vantor::Map
