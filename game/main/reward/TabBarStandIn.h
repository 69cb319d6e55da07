#pragma once
// TabBarStandIn: where the reward effects find the tab bar's toggles until the tab bar exists: the toggle
// nodes the rewards fly to. Until something sets them, each lookup logs that the tab is missing and gives
// null (the rewards then fade where they are).
#include "engine/core/Node.h"

namespace Vantor::Shop {

class TabBarStandIn {
public:
    static Engine::Node* TransTglEquipment();
    static Engine::Node* TransTglRune();
    // The hub's wiring (and tests) tell where the toggles are.
    static void SetToggles(Engine::Node* equipment, Engine::Node* rune);
};

}  // namespace Vantor::Shop
