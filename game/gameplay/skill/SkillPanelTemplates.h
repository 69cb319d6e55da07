#pragma once
// SkillPanelTemplates: the widget trees of the skill screens: the owned-skill icon with its pips, the skill
// card, and the level-up choice panel with its strip, three cards and the re-roll button.
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/skill/UISkill.h"
#include "game/gameplay/skill/UISkillDetail.h"
#include "game/gameplay/skill/UISkillsController.h"

namespace Vantor::Skill {

class SkillPanelTemplates {
public:
    static constexpr int PIPS = 6;              // pips per icon: enough for the longest skill
    static constexpr int SORT_ORDER = 20;       // above the battle HUD
    static constexpr float CARD_SPACING = 200;  // canvas units between card centres
    static constexpr float STRIP_ICON_SIZE = 40;

    // An icon with pips on `node` (which gets a rect of `size` and the pips under it).
    static UISkill* BuildSkillIcon(Engine::Node& node, float size);
    // The template of one owned-skill icon of the strip.
    static Engine::Prefab SkillIconPrefab();
    // A card under `parent` at `position`.
    static UISkillDetail* BuildSkillCard(Engine::Node& parent, const char* name, glm::vec2 position);
    // The level-up choice at the root of `runtime`, its panel hidden.
    static UISkillsController* BuildSkillsPanel(Engine::Runtime& runtime);
    // Registers the generated icons atlas with the UI when no one has yet (false when it cannot be read).
    static bool RegisterIcons();
};

}  // namespace Vantor::Skill
