#pragma once
// The default entity world the battle code works in. Until the engine owns one, this holds it: the world
// handed over with Set (the app's, a test's), or else one made on first use and kept for the process.
#include "ecs/World.h"

namespace Vantor::GamePlay {

class BattleWorld {
public:
    static Ecs::World& Get();
    // Makes `world` the default (not owned; null goes back to the process's own world).
    static void Set(Ecs::World* world);
};

}  // namespace Vantor::GamePlay
