/*
 * Builds the mana conversion button with its cooldown image and runs the click cycle: convert,
 * lock the button, let the fill drain, unlock.
 */
#include "game/gameplay/skill/UISkillManaConversion.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/skill/SkillManaConversionSystem.h"

namespace Vantor::Skill {

UISkillManaConversion* UISkillManaConversion::Build(Engine::Node& canvas) {
    Engine::Button* button =
        Engine::Ui::CreateButton(canvas, "ManaConversion", "MP>HP", {120, 120}, {190, -300});
    Engine::Image* fill = Engine::Ui::CreateImage(button->GetNode(), "Cooldown", {120, 120});
    fill->FillAmount = 0.0f;
    auto* ui = button->GetNode().AddBehaviour<UISkillManaConversion>();
    ui->BtnSkill = Engine::Ref<Engine::Button>(button);
    ui->ImgCooldown = Engine::Ref<Engine::Image>(fill);
    // Must follow the assignment of BtnSkill, because Subscribe adds no listener while that ref is
    // empty.
    ui->Subscribe();
    return ui;
}

void UISkillManaConversion::Subscribe() {
    if (auto* button = BtnSkill.Get()) {
        Engine::Ref<UISkillManaConversion> self(this);
        button->OnClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void UISkillManaConversion::OnClick() {
    // Goes first because nothing else in this class sets _timerCooldown, which FillTo uses below
    // as the length of the lock.
    SkillManaConversionSystem::Conversion(_timerCooldown);
    auto* button = BtnSkill.Get();
    auto* fill = ImgCooldown.Get();
    if (!button || !fill) return;
    button->Interactable = false;
    fill->FillAmount = 1.0f;
    // The tween outlasts this call, so its callback holds a Ref and checks it instead of keeping
    // the raw button pointer.
    Engine::Ref<Engine::Button> ref(button);
    Engine::Tweens::FillTo(*fill, 0.0f, _timerCooldown).OnComplete([ref] {
        if (ref) ref->Interactable = true;
    });
}

}  // namespace Vantor::Skill
