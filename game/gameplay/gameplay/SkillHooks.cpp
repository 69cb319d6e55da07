/*
 * Passes battle requests on to the skill code and turns plain int skill numbers into
 * Skill::TypeSkill on the way, so the header needs no skill types. The two level grants first ask
 * HasSkillManager, which logs when there is none. The other calls do not go through that test:
 * they reach the panel, the kill drive system, the entity's own component or the caller's writer
 * directly.
 */
#include "game/gameplay/gameplay/SkillHooks.h"

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillKillDriveSystem.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/UISkillsController.h"

namespace Vantor::GamePlay {

namespace {

// A battle scene without the skill manager grants nothing; it says so once per grant.
bool HasSkillManager(int typeSkill) {
    if (Skill::SkillMN::HasInstance()) return true;
    Engine::Log::Error("No skill manager in this scene: skill {} is not granted", typeSkill);
    return false;
}

}  // namespace

StatusComponent SkillHooks::IncreaseMonsterSkillLevel(Core::ECS::IEntityWriter& writer, Ecs::Entity entity,
                                                      int typeSkill, int deltaLevel,
                                                      const StatusComponent& status) {
    // The status comes back unchanged, so a caller that chains grants can feed the result into the
    // next one either way.
    if (!HasSkillManager(typeSkill)) return status;
    return Skill::SkillMN::IncreaseMonsterSkillLevel(writer, entity, static_cast<Skill::TypeSkill>(typeSkill),
                                                     deltaLevel, status);
}

void SkillHooks::IncreasePlayerSkillLevel(int typeSkill, int deltaLevel) {
    if (!HasSkillManager(typeSkill)) return;
    Skill::SkillMN::IncreasePlayerSkillLevel(static_cast<Skill::TypeSkill>(typeSkill), deltaLevel);
}

void SkillHooks::OpenLevelUpChoice() {
    if (auto panel = Skill::UISkillsController::Instance())
        panel->OpenPanel();
    else
        Engine::Log::Error("No level-up skill choice in this scene");
}

std::optional<SkillHooks::MultiShot> SkillHooks::MultiShotHorizontal(Ecs::Entity entity) {
    Skill::SkillMultiShotHorizontalComponent skill;
    // The lookup uses the default world, so the entity must belong to it. An entity without the
    // component gives nullopt, which is distinct from a held skill with 0 arrows.
    if (!Engine::DefaultWorld::Get().TryGetComponent(entity, skill)) return std::nullopt;
    return MultiShot{skill.QuantityArrow, skill.PercentDame};
}

void SkillHooks::IncreasePlayerDame(int count) {
    Skill::SkillKillDriveSystem::IncreasePlayerDame(count);
}

void SkillHooks::AddSkillBuffer(Core::ECS::IEntityWriter& writer, Ecs::Entity entity) {
    // The buffer goes through the same writer as the caller's other writes to this entity, not
    // straight into the world.
    writer.AddBuffer<Skill::SkillBuffer>(entity);
}

}  // namespace Vantor::GamePlay
