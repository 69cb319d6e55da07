#pragma once
// SkillHooks: the battle's calls into the skill manager and the level-up screen, gathered in one place.
// Without a skill manager or a level-up screen in the scene they log an error and change nothing.
#include <optional>

#include "ecs/Entity.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

class SkillHooks {
public:
    // The hero's horizontal multi-shot: side arrows per shot and the damage share of each.
    struct MultiShot {
        int QuantityArrow = 0;
        float PercentDame = 0.0f;
    };

    // Grants `deltaLevel` levels of `typeSkill` to a monster-side creature through `writer`, given its
    // status as it stands; returns its status after the grant (a stat skill raises it), which the next
    // grant of the same creature builds on.
    static StatusComponent IncreaseMonsterSkillLevel(Core::ECS::IEntityWriter& writer, Ecs::Entity entity,
                                                     int typeSkill, int deltaLevel,
                                                     const StatusComponent& status);
    // Grants `deltaLevel` levels of `typeSkill` to the hero.
    static void IncreasePlayerSkillLevel(int typeSkill, int deltaLevel);
    // Opens the level-up skill choice (once per level gained).
    static void OpenLevelUpChoice();
    // The multi-shot skill `entity` holds, if any.
    static std::optional<MultiShot> MultiShotHorizontal(Ecs::Entity entity);
    // Raises the hero's damage for `count` monster kills of one update (the kill drive skill).
    static void IncreasePlayerDame(int count);
    // Gives a new creature or the hero its (empty) list of owned skills.
    static void AddSkillBuffer(Core::ECS::IEntityWriter& writer, Ecs::Entity entity);
};

}  // namespace Vantor::GamePlay
