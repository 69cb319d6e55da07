/*
 * Brings up the game's data and the modules that rest on it, once, when the hub's controller
 * wakes. Init goes from resources to the item catalogue, then to the mission and rune tables, and
 * only then to the modules' own start-up. A table that cannot be loaded is logged and the start
 * goes on without it.
 */
#include "game/main/hub/MainController.h"

#include "engine/core/Log.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "game/main/package/UIPackageControl.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Main {

void MainController::Awake() {
    Singleton::Awake();
    // A second controller stops here, so only the one held as the instance runs Init.
    if (Instance().Get() != this) return;
    Init();
}

void MainController::Init() {
    if (_isInit) return;
    VantorResourcesMN::LoadResources();

    // The catalogue holds the item definitions itself (its Items list, read with it).
    std::shared_ptr<Inventory::ItemCollection> catalogue = _itemCollection;
    // A catalogue set on this controller is installed even over an existing one; loading happens
    // only when there is neither.
    if (!catalogue && !Inventory::ItemCollection::Instance()) {
        catalogue = Inventory::ItemCollection::Load();
        if (!catalogue) Engine::Log::Error("Hub: the item catalogue cannot be loaded; no items this run");
    }
    if (catalogue) Inventory::ItemCollection::Init(std::move(catalogue));
    if (!Missions::MissionDataSO::Instance()) {
        // Missions are given the installed catalogue, so it has to come first; the pointer is null
        // if its load failed.
        auto missions = Missions::MissionDataSO::Load(Missions::MissionDataSO::ASSET_NAME,
                                                      Inventory::ItemCollection::Instance().get());
        if (missions) Missions::MissionDataSO::Init(std::move(missions));
        else Engine::Log::Error("Hub: the mission table cannot be loaded; no missions this run");
    }
    if (!Rune::RuneDataSO::Install()) Engine::Log::Error("Hub: the rune table cannot be loaded; no runes this run");

    Missions::UIMissionController::Init();
    Equipment::UIEquipmentController::InitState();
    Rune::UIRuneController::Init();
    Leaderboard::UILeaderboardController::Init();
    Map::UIMapController::Init();
    Tutorial::UITutorialController::Init();
    Shop::UIPackageControl::Init();
    _isInit = true;
}

}  // namespace Vantor::Main
