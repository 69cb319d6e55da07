#pragma once
// SkillManaConversionSystem: the hero's mana conversion, with no per-frame work: a use turns a share of the
// current mana into one second of health regeneration, spending mana only for the health that is missing.
namespace Vantor::Skill {

class SkillManaConversionSystem {
public:
    // One use by the hero; `cooldown` receives the lock time of the button (0 without the skill).
    static void Conversion(float& cooldown);
};

}  // namespace Vantor::Skill
