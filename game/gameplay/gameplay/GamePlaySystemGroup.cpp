#include "game/gameplay/gameplay/GamePlaySystemGroup.h"

namespace Vantor::GamePlay {

GamePlaySystemGroup& GamePlaySystemGroup::Of(Ecs::World& world) {
    if (auto* group = world.Simulation().GetSystem<GamePlaySystemGroup>()) return *group;
    return world.Simulation().AddSystem<GamePlaySystemGroup>();
}

}  // namespace Vantor::GamePlay
