/*
 * Supplies the shared scene and the numbers that the skill tests calculate with. A record's
 * position in its skill's list is its level, counted from 0, and bonus records hold the total at
 * that level, not the step from the one before. A derived test class calls BuildSkillScene before
 * it grants anything, because grants go through the static skill manager to the linked hero.
 */
#pragma once
// A battle scene with a skill manager over a small skill table built in code and a hero entity (player tag,
// status, empty skill list) linked to the hero controller, for the granting and level-up tests.
#include <memory>
#include <vector>

#include "../MatchFixture.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillMN.h"

namespace SkillTest {

using namespace Vantor::Skill;
using Inventory::Enums::PropertyId;
using Vantor::GamePlay::StatusComponent;
using Vantor::GamePlay::StatusInfo;
using Vantor::GamePlay::TypeCreature;

// Appends the records in argument order, so the first becomes level 0. The comma fold accepts a
// different record type for each skill.
template <typename... Records>
SkillData MakeSkill(TypeSkill type, TypeCreature owner, int levelUnlock, Records... levels) {
    SkillData data;
    data.Name = Name(type);
    data.Icon = "skill_" + Name(type);
    data.LevelUnlock = levelUnlock;
    data.TypeSkill = type;
    data.TypeOwnerSkill = owner;
    (data.SkillInfos.push_back(levels), ...);
    return data;
}

// Leaves the owner and target sides unset; a grant fills them in from the creature that receives
// the skill.
inline SkillMultiDirectionArrowComponent Arrows(int quantity, float cooldown) {
    return {.QuantityArrow = quantity, .PercentDame = 0.5f, .Rate = 3, .Speed = 6, .Cooldown = cooldown};
}

// Hero and monster skills, passives and stat skills; KillDrive opens at hero level 4, the side shot at 6.
inline std::shared_ptr<SkillDataSO> MakeTable() {
    constexpr auto HERO = TypeCreature::Player;
    constexpr auto BOTH = TypeCreature::Player | TypeCreature::Monster;
    auto table = std::make_shared<SkillDataSO>();
    // Braced initialisers are evaluated left to right, so the key is read before the data is moved
    // from.
    auto add = [&](SkillData data) { table->SkillDatas.push_back({data.TypeSkill, std::move(data)}); };
    using enum TypeSkill;
    add(MakeSkill(SkillMultiDirectionArrow, BOTH, 0, Arrows(4, 1), Arrows(6, 2), Arrows(8, 3)));
    add(MakeSkill(SkillFireOrb, BOTH, 0, SkillFireOrbComponent{.Quantity = 1, .PercentDame = 0.4f},
                  SkillFireOrbComponent{.Quantity = 2, .PercentDame = 0.5f}));
    // Totals: going from level 0 to level 1 adds 0.25 - 0.1 = 0.15.
    add(MakeSkill(SkillIncreaseGoldBonus, HERO, 0, SkillIncreaseGoldBonusComponent{0.1f},
                  SkillIncreaseGoldBonusComponent{0.25f}, SkillIncreaseGoldBonusComponent{0.45f}));
    add(MakeSkill(SkillIncreaseDistanceLootDrop, HERO, 0, SkillIncreaseDistanceLootDropComponent{0.5f},
                  SkillIncreaseDistanceLootDropComponent{1.5f}));
    // Also totals, as shares of the stat: level 2 means +60% in all, not 10 + 30 + 60.
    add(MakeSkill(SkillIncreaseHp, BOTH, 0, SkillPropertyInfo{PropertyId::HealthMax, 0.1f},
                  SkillPropertyInfo{PropertyId::HealthMax, 0.3f},
                  SkillPropertyInfo{PropertyId::HealthMax, 0.6f}));
    add(MakeSkill(SkillIncreaseAttackDame, BOTH, 0, SkillPropertyInfo{PropertyId::Damage, 0.2f},
                  SkillPropertyInfo{PropertyId::Damage, 0.5f}));
    // The single record makes level 0 the last one, so a raise of this skill has to be refused.
    add(MakeSkill(SkillDivide, TypeCreature::Monster, 0, SkillDivideComponent{2, 0.4f}));
    // The unlock value counts from 0, so 3 stands for hero level 4.
    add(MakeSkill(SkillKillDrive, HERO, 3, SkillKillDriveComponent{0.01f}, SkillKillDriveComponent{0.02f}));
    add(MakeSkill(SkillMultiShotHorizontal, HERO, 5, SkillMultiShotHorizontalComponent{2, 0.3f}));
    return table;
}

// Base, current and maximum start out equal, so a test can tell which of the three a grant has
// changed.
inline StatusComponent MakeStatus(float hp, float damage) {
    StatusInfo base;
    base.Hp = hp;
    base.Damage = damage;
    base.Size = 1;
    return {base, base, base, false};
}

class SkillFixture : public MatchTest::MatchFixture {
protected:
    std::shared_ptr<SkillDataSO> table = MakeTable();
    Ecs::Entity hero;

    // The battle scene, the skill manager and the hero entity.
    void BuildSkillScene() {
        // The map list has to be filled before the scene is built, and the skill manager joins
        // before the match starts.
        maps->MapDatas = {MatchTest::MakeMap({30, 30})};
        BuildScene();
        runtime->Instantiate("Skills",
                             [&](Engine::Node& n) { n.AddBehaviour<SkillMN>()->SetSkillDataSo(table); });
        StartMatch();
        hero = world.CreateEntityWith(Vantor::GamePlay::PlayerTagComponent{}, MakeStatus(100, 10));
        // The list starts empty but has to exist: reading the skills of an entity without this
        // buffer throws.
        world.AddBuffer<SkillBuffer>(hero);
        // Hero grants find their entity through this link and are refused while it is unset.
        Vantor::GamePlay::GamePlayController::PlayerDataController()->PlayerEntity = hero;
    }
    std::vector<SkillBuffer> Owned(Ecs::Entity e) { return SkillMN::GetOwnerSkills(e); }
};

}  // namespace SkillTest
