#pragma once
// UISkillManaConversion: the battle screen's mana conversion button: a click converts mana to health and
// locks the button for the skill's cooldown, shown by a fill running down to empty.
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Vantor::Skill {

class UISkillManaConversion : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> BtnSkill;
    Engine::Ref<Engine::Image> ImgCooldown;

    // The battle screen's button, lower right above the joystick's row.
    static UISkillManaConversion* Build(Engine::Node& canvas);

private:
    float _timerCooldown = 0.0f;

    void Subscribe();
    void OnClick();
};

}  // namespace Vantor::Skill
