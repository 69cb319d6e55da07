#pragma once
// SkillMN: the scene manager of skills, in the battle and in the hub. It holds the skill table and answers
// the lookups every skill system and screen uses; in the battle it grants and raises skills on the hero and
// on monster-side creatures and applies the passive skills at once. Its operations are static and reach
// the one instance; the lookups throw std::logic_error when the scene has no SkillMN or no table.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "ecs/ComponentType.h"
#include "ecs/Entity.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/core/scripts/Singleton.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TypeCreatureFlags.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillDataSO.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::Skill {

class SkillMN : public Core::DesignPattern::Singleton<SkillMN> {
public:
    // Scene setting: the skill table.
    void SetSkillDataSo(std::shared_ptr<const SkillDataSO> table) { _skillDataSo = std::move(table); }

    // --- lookups
    static const SkillDataSO& GetSkillDataSo();
    static std::vector<SkillData> GetSkillDatas(GamePlay::TypeCreature typeCreature);
    // Throws std::out_of_range for a skill the table lacks.
    static const SkillData& GetSkillData(TypeSkill typeSkill);
    // The record of `level`, the skill found from T (the eighteen records of one skill each).
    template <typename T>
    static T GetSkillInfo(int level) {
        return GetSkillDataSo().GetSkillInfo<T>(level);
    }
    template <typename T>
    static T GetSkillInfo(TypeSkill typeSkill, int level) {
        return GetSkillDataSo().GetSkillInfo<T>(typeSkill, level);
    }
    // Each skill with its record type, in skill order.
    static std::vector<std::pair<TypeSkill, std::type_index>> GetTypeSkillType();
    // The first skill whose record type is `type` (SkillPropertyInfo: SkillIncreaseHp); skill 0 for none.
    static TypeSkill GetTypeSkill(std::type_index type);
    template <typename T>
    static TypeSkill GetTypeSkill() {
        return GetTypeSkill(std::type_index(typeid(T)));
    }
    // The record type of a skill. Throws std::out_of_range for a value that is no skill.
    static std::type_index GetSkillComponent(TypeSkill typeSkill);

    // --- stat skills
    // The four stat skills with their stat, in the order SkillIncreaseHp, AttackSpeed, AttackDame, MoveSpeed.
    static std::vector<std::pair<TypeSkill, Inventory::Enums::PropertyId>> GetTypeSkillPropertyId();
    static bool IsPropertySkill(TypeSkill typeSkill);
    // Throws std::out_of_range for a skill that raises no stat.
    static Inventory::Enums::PropertyId GetPropertyId(TypeSkill typeSkill);
    // The first stat skill raising `propertyId`; skill 0 for none.
    static TypeSkill GetTypeSkill(Inventory::Enums::PropertyId propertyId);

    // --- granting
    // Grants or raises a skill on the hero's entity (owner kind Player): a new skill starts at level
    // delta - 1, an owned one rises by delta. Refused with an error log when the hero may not own the skill
    // or the grant is not possible (no hero entity, a skill the table lacks, a level past the last one).
    static void IncreasePlayerSkillLevel(TypeSkill typeSkill, int delta);
    // The same on a monster-side creature (owner kind Monster) through `writer`; `statusComponent` is the
    // status the stat skills add to. Returns the status a stat skill wrote, else `statusComponent`.
    static GamePlay::StatusComponent IncreaseMonsterSkillLevel(
        Core::ECS::IEntityWriter& writer, Ecs::Entity entity, TypeSkill typeSkill, int deltaLevel,
        const GamePlay::StatusComponent& statusComponent);

    // The tag marking a side (Monster, Player, Pet); Ecs::INVALID_TYPE for any other value.
    static Ecs::TypeId GetTagComponent(GamePlay::TypeCreature type);
    // The skills the entity owns, in grant order (the default world's). Throws when it has no SkillBuffer.
    static std::vector<SkillBuffer> GetOwnerSkills(Ecs::Entity entity);
    static std::vector<SkillBuffer> GetPlayerOwnerSkills();

    // The hero's entity in the default world (null when there is no hero yet).
    static Ecs::Entity PlayerEntity();

private:
    // Whether the table has the skill and lets `kind` own it; logs why not.
    static bool MayOwn(TypeSkill typeSkill, GamePlay::TypeCreature kind);
    // Keeps the owned-skill entry, stamps the side the skill works against and puts the new level's record on
    // the entity, or applies a passive skill. Everything is checked before anything is written. Returns the
    // status a stat skill wrote, else `statusComponent`.
    static GamePlay::StatusComponent IncreaseLevel(Core::ECS::IEntityWriter& writer, Ecs::Entity entity,
                                                   TypeSkill typeSkill, int deltaLevel,
                                                   GamePlay::TypeCreature typeCreature,
                                                   const GamePlay::StatusComponent& statusComponent);

    std::shared_ptr<const SkillDataSO> _skillDataSo;
};

}  // namespace Vantor::Skill
