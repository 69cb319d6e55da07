#pragma once
// PoisonZoneComponent: a poison zone's seconds left; its skill's system removes it once they run out.
namespace Vantor::Skill {

struct PoisonZoneComponent {
    float Duration = 0.0f;
};

}  // namespace Vantor::Skill
