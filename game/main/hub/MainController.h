#pragma once
// MainController: the hub scene's start-up: once per login it loads the player's resources, installs the shared
// tables (item catalogue, missions, runes) and initialises the meta modules (missions, equipment, runes,
// leaderboards, map selection, tutorial, packs) in that order. A return to the hub after a match keeps it all;
// UnInit (logout) makes the next hub entry do it again.
#include <memory>

#include "game/core/scripts/Singleton.h"
#include "game/inventory/ItemCollection.h"

namespace Vantor::Main {

class MainController : public Core::DesignPattern::Singleton<MainController> {
public:
    // Scene setting: the item catalogue to install; empty: the catalogue of the data folder.
    std::shared_ptr<Inventory::ItemCollection> _itemCollection;

    static void UnInit() { _isInit = false; }
    static bool IsInit() { return _isInit; }

protected:
    void Awake() override;

private:
    void Init();

    static inline bool _isInit = false;
};

}  // namespace Vantor::Main
