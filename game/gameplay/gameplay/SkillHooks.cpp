#include "game/gameplay/gameplay/SkillHooks.h"

#include "engine/core/Log.h"

namespace Vantor::GamePlay {

StatusComponent SkillHooks::IncreaseMonsterSkillLevel(Core::ECS::IEntityWriter&, Ecs::Entity entity,
                                                      int typeSkill, int deltaLevel,
                                                      const StatusComponent& status) {
    Engine::Log::Info("Skill {} +{} for creature {} (skills are not granted yet)", typeSkill, deltaLevel,
                      entity.Index);
    return status;
}

void SkillHooks::IncreasePlayerSkillLevel(int typeSkill, int deltaLevel) {
    Engine::Log::Info("Skill {} +{} for the hero (skills are not granted yet)", typeSkill, deltaLevel);
}

void SkillHooks::OpenLevelUpChoice() {
    Engine::Log::Info("Level up: the skill choice is not there yet");
}

std::optional<SkillHooks::MultiShot> SkillHooks::MultiShotHorizontal(Ecs::Entity) {
    return std::nullopt;
}

void SkillHooks::AddSkillBuffer(Core::ECS::IEntityWriter&, Ecs::Entity) {}

}  // namespace Vantor::GamePlay
