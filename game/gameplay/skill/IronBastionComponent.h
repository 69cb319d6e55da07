#pragma once
// IronBastionComponent: a timed entity of the iron bastion, removed when its timer runs out.
namespace Vantor::Skill {

struct IronBastionComponent {
    float TimerDestroy = 0.0f;
};

}  // namespace Vantor::Skill
