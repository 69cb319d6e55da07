/*
 * Returns the world last given to Set, or a lazily built static one while none is set.
 */
#include "engine/app/DefaultWorld.h"

namespace Engine {
namespace {
Ecs::World* g_world = nullptr;
}

Ecs::World& DefaultWorld::Get() {
    if (g_world) return *g_world;
    static Ecs::World own;
    return own;
}

void DefaultWorld::Set(Ecs::World* world) { g_world = world; }

}  // namespace Engine
