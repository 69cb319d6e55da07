#pragma once
// BattleLifetime: ends what a match created in its world when the match ends, so the next match starts
// clean: every creature, corpse, spawner, projectile and drawn battle entity (templates are ended by their
// authoring objects).
#include "ecs/World.h"

namespace Vantor::GamePlay {

class BattleLifetime {
public:
    // Destroys every battle entity of `world`. Returns how many it destroyed.
    static int DestroyBattleEntities(Ecs::World& world);
};

}  // namespace Vantor::GamePlay
