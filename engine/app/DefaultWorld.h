#pragma once
// The default ECS world, which the battle works in and the app steps every frame: the running app's world,
// one handed over with Set (tests), or else one kept for the process.
#include "ecs/World.h"

namespace Engine {

class DefaultWorld {
public:
    static Ecs::World& Get();
    // Makes `world` the default (not owned); null goes back to the process's own world.
    static void Set(Ecs::World* world);
};

}  // namespace Engine
