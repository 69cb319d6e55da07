#pragma once
// FireOrbComponent: one fire orb circling its owner: its place among the MaxIndex orbs built with it, its
// angular speed in degrees per second and its orbit radius.
namespace Vantor::Skill {

struct FireOrbComponent {
    int Index = 0;
    int MaxIndex = 1;
    float Speed = 0.0f;
    float Radius = 0.0f;
};

}  // namespace Vantor::Skill
