// The three passive skills: their values are running totals per level, so each grant adds the steps from
// the old level to the new one.
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/skill/SkillIncreaseDistanceLootDropSystem.h"
#include "game/gameplay/skill/SkillIncreaseGoldBonusSystem.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillPropertySystem.h"

namespace Vantor::Skill {

namespace {

// Calls `add` with each level's step of `value` from lastLevel to currentLevel (level -1 counts 0).
template <typename Value, typename Add>
void Steps(int lastLevel, int currentLevel, Value value, Add add) {
    // With totals of 0.1, 0.25 and 0.45, going from level -1 to 2 adds 0.1, 0.15 and 0.2, which
    // sum to the last total. If lastLevel is not below currentLevel nothing is added, so a lower
    // level takes nothing back. lastLevel must be at least -1, since a smaller one would ask for
    // the value of a negative level.
    while (lastLevel < currentLevel) {
        float previous = lastLevel < 0 ? 0.0f : value(lastLevel);
        ++lastLevel;
        add(value(lastLevel) - previous);
    }
}

}  // namespace

void SkillIncreaseDistanceLootDropSystem::UpdateDistanceLootDrop(int lastLevel, int currentLevel) {
    Steps(
        lastLevel, currentLevel,
        [](int level) {
            return SkillMN::GetSkillInfo<SkillIncreaseDistanceLootDropComponent>(level).DistanceLootDrop;
        },
        [](float step) { GamePlay::GamePlayController::AdjustDistanceCollectLoot(step); });
}

void SkillIncreaseGoldBonusSystem::UpdateGoldBonus(int lastLevel, int currentLevel) {
    Steps(
        lastLevel, currentLevel,
        [](int level) { return SkillMN::GetSkillInfo<SkillIncreaseGoldBonusComponent>(level).GoldBonus; },
        [](float step) { GamePlay::GamePlayController::AdjustGoldBonus(step); });
}

GamePlay::StatusComponent SkillPropertySystem::UpdateProperty(
    Core::ECS::IEntityWriter& writer, Ecs::Entity entity, const GamePlay::StatusComponent& statusComponent,
    Inventory::Enums::PropertyId propertyId, int lastLevel, int currentLevel) {
    // The steps are gathered in a copy and written once at the end.
    GamePlay::StatusComponent status = statusComponent;
    TypeSkill skill = SkillMN::GetTypeSkill(propertyId);
    Steps(
        lastLevel, currentLevel,
        [skill](int level) { return SkillMN::GetSkillInfo<SkillPropertyInfo>(skill, level).PercentIncrease; },
        [&](float step) {
            // Each step is taken from the base value, so steps do not compound: a base of 100 with
            // steps of 0.1 and 0.15 gains 10 and 15. Current and maximum rise by the same amount,
            // so what is missing stays missing.
            float increase = status.BaseStatus[propertyId] * step;
            status.CurrentStatus[propertyId] += increase;
            status.MaxStatus[propertyId] += increase;
        });
    // This writes the whole status, so a caller raising several properties must pass the returned
    // status to the next call, or the later write undoes the earlier one.
    writer.SetComponent(entity, status);
    return status;
}

}  // namespace Vantor::Skill
