/*
 * Shows a skill's icon and level pips, skipping widgets that are not set. Levels count from 0, so
 * level 2 covers pips 0, 1 and 2, and a negative level covers none.
 */
#include "game/gameplay/skill/UISkill.h"

#include "engine/core/Node.h"

namespace Vantor::Skill {

void UISkill::SetCurrentLevel(int level) {
    for (size_t i = 0; i < TglLevels.size(); ++i)
        if (auto* pip = TglLevels[i].Get()) pip->SetIsOnWithoutNotify(level >= static_cast<int>(i));
}

void UISkill::SetMaxLevel(int level) {
    for (size_t i = 0; i < TglLevels.size(); ++i)
        if (auto* pip = TglLevels[i].Get()) pip->GetNode().SetActive(level >= static_cast<int>(i));
}

void UISkill::SetIcon(std::string_view icon) {
    if (auto* image = ImgIcon.Get()) {
        image->Sprite = ICON_ATLAS;
        image->Cell = std::string(icon);
    }
}

}  // namespace Vantor::Skill
