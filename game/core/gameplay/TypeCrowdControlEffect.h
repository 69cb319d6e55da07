#pragma once
// The crowd-control kinds; which of them stop attacking, moving or skills is the actor's to say.
namespace Core::GamePlay {

enum class TypeCrowdControlEffect {
    Stun = 0,
    Silence = 1,
    Root = 2,
    Fear = 3,
    Taunt = 4,
    Disarm = 5,
};

}  // namespace Core::GamePlay
