#pragma once
// UISkillDetail: one skill card: icon with level pips, name, the level's description and the choose button,
// which calls OnClick (set by the screen owning the card). Skill is the skill and level the card shows.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillData.h"
#include "game/gameplay/skill/UISkill.h"

namespace Vantor::Skill {

class UISkillDetail : public Engine::Behaviour {
public:
    Engine::Ref<UISkill> UiSkill;
    Engine::Ref<Engine::Text> TxtName;
    Engine::Ref<Engine::Text> TxtDescription;
    Engine::Ref<Engine::Button> BtnChoose;
    SkillBuffer Skill;
    std::function<void()> OnClick;

    // Shows `skill` at its level, from the scene's skill table.
    void SetUp(const SkillBuffer& skill);
    // Shows `skill` at its level from the given table entry (screens outside a match have no SkillMN).
    void SetUp(const SkillBuffer& skill, const SkillData& data);

protected:
    void Awake() override;
};

}  // namespace Vantor::Skill
