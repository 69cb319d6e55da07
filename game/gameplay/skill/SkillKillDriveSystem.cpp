/*
 * Works on copies of the hero's skill record and status, and writes the status back once; without
 * a hero that has both, nothing changes.
 */
#include "game/gameplay/skill/SkillKillDriveSystem.h"

#include "engine/app/DefaultWorld.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/skill/SkillKillDriveComponent.h"
#include "game/gameplay/skill/SkillMN.h"

namespace Vantor::Skill {

void SkillKillDriveSystem::IncreasePlayerDame(int count) {
    Ecs::World& world = Engine::DefaultWorld::Get();
    const Ecs::Entity hero = SkillMN::PlayerEntity();
    SkillKillDriveComponent skill;
    GamePlay::StatusComponent status;
    if (!world.TryGetComponent(hero, skill) || !world.TryGetComponent(hero, status)) return;
    // The share is taken from base damage, which stays untouched, so gains add up linearly instead
    // of compounding: 0.02 of 50 over 3 kills adds 3.
    const float inc = skill.PercentDameEachStack * status.BaseStatus.Damage * float(count);
    status.CurrentStatus.Damage += inc;
    status.MaxStatus.Damage += inc;
    world.SetComponent(hero, status);
}

}  // namespace Vantor::Skill
