/*
 * Fills a skill card from a skill and its table entry, and forwards clicks on the choose button to
 * whatever OnClick holds at that moment.
 */
#include "game/gameplay/skill/UISkillDetail.h"

#include "game/gameplay/skill/SkillMN.h"

namespace Vantor::Skill {

void UISkillDetail::Awake() {
    if (auto* button = BtnChoose.Get()) {
        Engine::Ref<UISkillDetail> self(this);
        // OnClick is looked up at click time, so the owning screen may set or replace it after
        // Awake; an empty one is skipped, since calling an empty std::function throws.
        button->OnClick.AddListener([self] {
            if (self && self->OnClick) self->OnClick();
        });
    }
}

void UISkillDetail::SetUp(const SkillBuffer& skill) { SetUp(skill, SkillMN::GetSkillData(skill.TypeSkill)); }

void UISkillDetail::SetUp(const SkillBuffer& skill, const SkillData& data) {
    // Kept so that the screen can read which skill and level a click on this card picks.
    Skill = skill;
    if (auto* icon = UiSkill.Get()) {
        icon->SetCurrentLevel(skill.Level);
        icon->SetMaxLevel(data.GetMaxLevel());
        icon->SetIcon(data.Icon);
    }
    if (auto* name = TxtName.Get()) name->Content = data.Name;
    if (auto* description = TxtDescription.Get()) description->Content = data.GetDescription(skill.Level);
}

}  // namespace Vantor::Skill
