/*
 * Get prefers the world handed to Set and otherwise falls back to its own, built on first need.
 */
#include "game/gameplay/base/BattleWorld.h"

#include <memory>

namespace Vantor::GamePlay {

namespace {
Ecs::World* g_world = nullptr;
}

Ecs::World& BattleWorld::Get() {
    if (g_world) return *g_world;
    static Ecs::World own;
    return own;
}

void BattleWorld::Set(Ecs::World* world) {
    g_world = world;
}

}  // namespace Vantor::GamePlay
