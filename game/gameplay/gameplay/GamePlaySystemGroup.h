#pragma once
// GamePlaySystemGroup: the system group holding every battle and skill system. It runs inside the world's
// simulation group; switching it off freezes the whole battle. The battle systems are added, in their fixed
// order, when the group is made.
#include "ecs/System.h"
#include "ecs/World.h"

namespace Vantor::GamePlay {

class GamePlaySystemGroup : public Ecs::SystemGroup {
public:
    // The group of `world`, added to its simulation group on first use.
    static GamePlaySystemGroup& Of(Ecs::World& world);

protected:
    // The systems in order, with the match's win check once after them.
    void OnUpdate() override;
};

}  // namespace Vantor::GamePlay
