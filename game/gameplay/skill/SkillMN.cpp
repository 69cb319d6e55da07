/*
 * Grants run in a fixed order: MayOwn checks the table and the owner kind, IncreaseLevel works out
 * and checks the new level, stores it in the owner's SkillBuffer, and then acts on the record of
 * that level. Most record types become a component on the entity, which is what the skill systems
 * query for; passive and stat records are applied on the spot. The hero's grants write straight to
 * the default world, while a monster's go through the writer the caller supplies. The lookups all
 * read the one table held by the scene's instance.
 */
#include "game/gameplay/skill/SkillMN.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillIncreaseDistanceLootDropSystem.h"
#include "game/gameplay/skill/SkillIncreaseGoldBonusSystem.h"
#include "game/gameplay/skill/SkillPropertySystem.h"

namespace Vantor::Skill {

using GamePlay::TypeCreature;
using Inventory::Enums::PropertyId;

const SkillDataSO& SkillMN::GetSkillDataSo() {
    auto instance = Instance();
    if (!instance.IsAlive()) throw std::logic_error("no SkillMN in this scene");
    if (!instance->_skillDataSo) throw std::logic_error("SkillMN has no skill table");
    // The reference is into a table kept alive by shared ownership, so it must not be held across
    // a change of table or the end of the scene.
    return *instance->_skillDataSo;
}

std::vector<SkillData> SkillMN::GetSkillDatas(TypeCreature typeCreature) {
    return GetSkillDataSo().GetSkillDatas(typeCreature);
}

const SkillData& SkillMN::GetSkillData(TypeSkill typeSkill) {
    return GetSkillDataSo().GetSkillData(typeSkill);
}

std::vector<std::pair<TypeSkill, std::type_index>> SkillMN::GetTypeSkillType() {
    std::vector<std::pair<TypeSkill, std::type_index>> table;
    // Casting the counter relies on skill values running from 0 to SKILL_COUNT - 1 without gaps.
    for (int i = 0; i < SKILL_COUNT; ++i) {
        auto skill = static_cast<TypeSkill>(i);
        table.emplace_back(skill, SkillRecordTypes::TypeOf(skill));
    }
    return table;
}

TypeSkill SkillMN::GetTypeSkill(std::type_index type) {
    return SkillRecordTypes::FirstSkillOf(type);
}

std::type_index SkillMN::GetSkillComponent(TypeSkill typeSkill) {
    return SkillRecordTypes::TypeOf(typeSkill);
}

// The one list behind the three lookups below. A skill whose record is SkillPropertyInfo must
// appear here, because IncreaseLevel asks GetPropertyId for its stat and that throws for a skill
// not listed.
std::vector<std::pair<TypeSkill, PropertyId>> SkillMN::GetTypeSkillPropertyId() {
    return {{TypeSkill::SkillIncreaseHp, PropertyId::HealthMax},
            {TypeSkill::SkillIncreaseAttackSpeed, PropertyId::AttackSpeed},
            {TypeSkill::SkillIncreaseAttackDame, PropertyId::Damage},
            {TypeSkill::SkillIncreaseMoveSpeed, PropertyId::MovementSpeed}};
}

bool SkillMN::IsPropertySkill(TypeSkill typeSkill) {
    for (const auto& [skill, stat] : GetTypeSkillPropertyId())
        if (skill == typeSkill) return true;
    return false;
}

PropertyId SkillMN::GetPropertyId(TypeSkill typeSkill) {
    for (const auto& [skill, stat] : GetTypeSkillPropertyId())
        if (skill == typeSkill) return stat;
    throw std::out_of_range(Name(typeSkill) + " raises no stat");
}

TypeSkill SkillMN::GetTypeSkill(PropertyId propertyId) {
    for (const auto& [skill, stat] : GetTypeSkillPropertyId())
        if (stat == propertyId) return skill;
    return TypeSkill::SkillMultiDirectionArrow;
}

Ecs::Entity SkillMN::PlayerEntity() {
    auto* hero = GamePlay::GamePlayController::PlayerDataController();
    // The default entity stands for no hero; IncreasePlayerSkillLevel compares against it before
    // touching the world.
    return hero ? hero->PlayerEntity : Ecs::Entity{};
}

bool SkillMN::MayOwn(TypeSkill typeSkill, TypeCreature kind) {
    const SkillDataSO& table = GetSkillDataSo();
    // This test has to come first, since GetSkillData throws for a skill the table lacks.
    if (!table.HasSkillData(typeSkill)) {
        Engine::Log::Error("No skill {} in the skill table", Name(typeSkill));
        return false;
    }
    // TypeOwnerSkill is tested as a set of flags, so one skill can be open to several kinds of
    // owner.
    if (!GamePlay::HasAny(table.GetSkillData(typeSkill).TypeOwnerSkill, kind)) {
        Engine::Log::Error(std::string(kind == TypeCreature::Player ? "This skill cant use by player: "
                                                                    : "This skill cant use by monster: ") +
                           Name(typeSkill));
        return false;
    }
    return true;
}

void SkillMN::IncreasePlayerSkillLevel(TypeSkill typeSkill, int delta) {
    if (!MayOwn(typeSkill, TypeCreature::Player)) return;
    Ecs::World& world = Engine::DefaultWorld::Get();
    Ecs::Entity hero = PlayerEntity();
    if (hero == Ecs::Entity{} || !world.Exists(hero) ||
        !world.HasComponent<GamePlay::StatusComponent>(hero)) {
        Engine::Log::Error("No hero entity to grant {} to", Name(typeSkill));
        return;
    }
    // A copy, so the status handed to IncreaseLevel stays the same while the entity is being
    // written to.
    GamePlay::StatusComponent status = world.GetComponent<GamePlay::StatusComponent>(hero);
    Core::ECS::EntityManagerEntityWriter writer(world);
    IncreaseLevel(writer, hero, typeSkill, delta, TypeCreature::Player, status);
}

GamePlay::StatusComponent SkillMN::IncreaseMonsterSkillLevel(
    Core::ECS::IEntityWriter& writer, Ecs::Entity entity, TypeSkill typeSkill, int deltaLevel,
    const GamePlay::StatusComponent& statusComponent) {
    if (!MayOwn(typeSkill, TypeCreature::Monster)) return statusComponent;
    // When several skills are granted in a row, the returned status has to go into the next call;
    // otherwise a later stat skill would start from a status without the earlier bonus.
    return IncreaseLevel(writer, entity, typeSkill, deltaLevel, TypeCreature::Monster, statusComponent);
}

GamePlay::StatusComponent SkillMN::IncreaseLevel(Core::ECS::IEntityWriter& writer, Ecs::Entity entity,
                                                 TypeSkill typeSkill, int deltaLevel,
                                                 TypeCreature typeCreature,
                                                 const GamePlay::StatusComponent& statusComponent) {
    // The side the skill works against.
    TypeCreature target = TypeCreature::None;
    // A pet fights on the hero's side, so both work against monsters. Any other kind is refused
    // before the buffer is touched.
    switch (typeCreature) {
        case TypeCreature::Monster:
            target = TypeCreature::Player;
            break;
        case TypeCreature::Player:
        case TypeCreature::Pet:
            target = TypeCreature::Monster;
            break;
        default:
            Engine::Log::Error("Cannot grant {} to an owner of kind {}", Name(typeSkill),
                               static_cast<int>(typeCreature));
            return statusComponent;
    }
    const SkillData& data = GetSkillData(typeSkill);  // the callers made sure the table has it

    auto owned = writer.SetBuffer<SkillBuffer>(entity);
    int index = -1;
    for (int i = 0; i < owned.Length(); ++i)
        if (owned[i].TypeSkill == typeSkill) {
            index = i;
            break;
        }
    int lastLevel = index < 0 ? -1 : owned[index].Level;
    // Levels count from 0 and -1 means not owned, so a new skill with delta 1 starts at level 0
    // and with delta 3 at level 2. An owned skill at level 1 with delta 2 goes to level 3.
    int level = index < 0 ? deltaLevel - 1 : lastLevel + deltaLevel;
    // A step outside the range is refused whole, not clamped: with a last level of 4, going from 3
    // by 2 changes nothing. The last test refuses lowering a skill. A delta of 0 is refused for a
    // new skill, whose level would be -1, but passes for an owned one and applies its current
    // level again.
    if (level < 0 || level > data.GetMaxLevel() || level < lastLevel) {
        Engine::Log::Error("Cannot take {} from level {} to level {}: its levels are 0 to {}",
                           Name(typeSkill), lastLevel, level, data.GetMaxLevel());
        return statusComponent;
    }
    if (index < 0)
        owned.Add({typeSkill, level});
    else
        owned[index].Level = level;

    GamePlay::StatusComponent result = statusComponent;
    // The type of record stored for the new level picks the branch. The record is taken by value,
    // so the stamps below change a copy and never the shared table.
    std::visit(
        [&](auto record) {
            using T = decltype(record);
            if constexpr (std::is_same_v<T, SkillIncreaseDistanceLootDropComponent>) {
                SkillIncreaseDistanceLootDropSystem::UpdateDistanceLootDrop(lastLevel, level);
            } else if constexpr (std::is_same_v<T, SkillIncreaseGoldBonusComponent>) {
                SkillIncreaseGoldBonusSystem::UpdateGoldBonus(lastLevel, level);
            } else if constexpr (std::is_same_v<T, SkillPropertyInfo>) {
                // The only branch that replaces the result; all others hand the caller's status
                // back unchanged.
                result = SkillPropertySystem::UpdateProperty(writer, entity, statusComponent,
                                                             GetPropertyId(typeSkill), lastLevel, level);
            } else {
                // The check is made at compile time, so records without a TypeTarget field go
                // through the same code untouched.
                if constexpr (requires { record.TypeTarget; }) record.TypeTarget = target;
                if constexpr (std::is_same_v<T, SkillMultiDirectionArrowComponent>)
                    record.TypeCreature = typeCreature;
                // The whole record is replaced, so raising a skill also overwrites a countdown in
                // progress with the Cooldown from the table.
                writer.AddOrSetComponent(entity, record);
            }
        },
        data.SkillInfos[static_cast<size_t>(level)]);
    return result;
}

Ecs::TypeId SkillMN::GetTagComponent(TypeCreature type) {
    // Exact values are matched, so a combination of several sides gets no tag.
    switch (type) {
        case TypeCreature::Monster:
            return Ecs::TypeOf<GamePlay::MonsterTagComponent>();
        case TypeCreature::Player:
            return Ecs::TypeOf<GamePlay::PlayerTagComponent>();
        case TypeCreature::Pet:
            return Ecs::TypeOf<GamePlay::PetTagComponent>();
        default:
            return Ecs::INVALID_TYPE;
    }
}

std::vector<SkillBuffer> SkillMN::GetOwnerSkills(Ecs::Entity entity) {
    auto buffer = Engine::DefaultWorld::Get().GetBuffer<SkillBuffer>(entity);
    // The copy lets callers keep the list while later grants change the buffer.
    return std::vector<SkillBuffer>(buffer.begin(), buffer.end());
}

std::vector<SkillBuffer> SkillMN::GetPlayerOwnerSkills() {
    return GetOwnerSkills(PlayerEntity());
}

}  // namespace Vantor::Skill
