#pragma once
// UIRuneDetail: the detail popup of one rune: its look, name and rarity, and either a skill card per skill
// level it carries or a line per stat spread over the property columns, tinted by rarity.
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "game/gameplay/skill/SkillDataSO.h"
#include "game/gameplay/skill/UISkillDetail.h"
#include "game/main/base/UIBaseDetail.h"
#include "game/main/rune/Rune.h"
#include "game/main/rune/UIRuneSlot.h"

namespace Vantor::Rune {

class UIRuneDetail : public MainBase::UIBaseDetail<Vantor::Rune::Rune> {
public:
    Engine::Ref<UIRuneSlot> UiRuneSlot;
    // Makes one skill card under the given container.
    std::function<Skill::UISkillDetail*(Engine::Node& container)> PrefabUISkillDetail;
    Engine::Ref<Engine::Node> UiSkillDetailsContainer;
    // The skill table the cards read; the battle's one or data/skills.json when unset.
    std::shared_ptr<const Skill::SkillDataSO> SkillTable;

    // The rune last shown.
    const Vantor::Rune::Rune& Shown() const { return _shown; }

protected:
    void SetUp(const Vantor::Rune::Rune& rune) override;

private:
    const Skill::SkillDataSO* Skills();

    Vantor::Rune::Rune _shown;
};

}  // namespace Vantor::Rune
