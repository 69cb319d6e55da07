// Granting and raising skills on the hero and on monster-side creatures, the passive skills and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/gameplay/SkillHooks.h"

using namespace SkillTest;
using Vantor::GamePlay::GamePlayController;
using enum Vantor::Skill::TypeSkill;

namespace {

// Builds the scene in the constructor, so each test begins with a hero of 100 health and 10 damage
// that owns no skills.
class SkillGrant : public SkillFixture {
protected:
    SkillGrant() { BuildSkillScene(); }
};

// Lets a braced list stand inside EXPECT_EQ: the call's parentheses shield the commas from the
// macro, and the parameter gives the braces a type.
std::vector<SkillBuffer> List(std::initializer_list<SkillBuffer> items) {
    return items;
}

}  // namespace

// A grant passes a level difference, and a skill not yet owned counts as level -1. A delta of 1
// therefore gives level 0, and a first delta of 2 gives level 1.
TEST_F(SkillGrant, ANewSkillStartsAtDeltaMinusOneAndEveryGrantReplacesTheWholeRecord) {
    SkillMN::IncreasePlayerSkillLevel(SkillMultiDirectionArrow, 1);
    EXPECT_EQ(Owned(hero), List({{SkillMultiDirectionArrow, 0}}));
    auto expected = Arrows(4, 1);
    // The table record names no sides; the grant writes the owner's side and makes the opposing
    // side the target.
    expected.TypeCreature = TypeCreature::Player;
    expected.TypeTarget = TypeCreature::Monster;
    EXPECT_EQ(world.GetComponent<SkillMultiDirectionArrowComponent>(hero), expected);

    // The arrow system has counted its cooldown down; the next level starts from its own record.
    world.GetComponent<SkillMultiDirectionArrowComponent>(hero).Cooldown = 0.25f;
    SkillMN::IncreasePlayerSkillLevel(SkillMultiDirectionArrow, 1);
    // The cooldown has to be 2 from the level 1 record. A grant that changed only some fields
    // would leave the 0.25 behind.
    expected = Arrows(6, 2);
    expected.TypeCreature = TypeCreature::Player;
    expected.TypeTarget = TypeCreature::Monster;
    EXPECT_EQ(world.GetComponent<SkillMultiDirectionArrowComponent>(hero), expected);

    // A first grant with delta 2 starts at level 1; the list keeps the order of first grants.
    SkillMN::IncreasePlayerSkillLevel(SkillFireOrb, 2);
    // The second arrow grant raised its entry in place from 0 to 1 instead of appending another
    // one.
    EXPECT_EQ(Owned(hero), List({{SkillMultiDirectionArrow, 1}, {SkillFireOrb, 1}}));
    auto orb = world.GetComponent<SkillFireOrbComponent>(hero);
    EXPECT_EQ(orb.Quantity, 2);
    EXPECT_EQ(orb.TypeTarget, TypeCreature::Monster);
    EXPECT_EQ(SkillMN::GetPlayerOwnerSkills(), Owned(hero));
}

// A first grant with delta 3 goes from -1 to 2, where the record's total is 0.6. That adds 60
// health to both current and maximum, giving 140 and 160, while the base stays at 100.
TEST_F(SkillGrant, AStartingStatSkillAddsEveryLevelsStepToTheStatusTheHeroHas) {
    world.GetComponent<StatusComponent>(hero).CurrentStatus.Hp = 80;  // wounded before the grant
    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseHp, 3);            // starting entry at level 2
    EXPECT_EQ(Owned(hero), List({{SkillIncreaseHp, 2}}));
    const auto& status = world.GetComponent<StatusComponent>(hero);
    // The share is taken from 100 and not from the wounded 80, which would add only 48.
    EXPECT_FLOAT_EQ(status.CurrentStatus.Hp, 80 + 100 * 0.6f);
    EXPECT_FLOAT_EQ(status.MaxStatus.Hp, 100 + 100 * 0.6f);
    EXPECT_FLOAT_EQ(status.BaseStatus.Hp, 100);
    EXPECT_FLOAT_EQ(status.CurrentStatus.Damage, 10);  // other stats untouched
}

// Passive skills change values held by the match controller. Each grant adds the new level's total
// minus the old one, so three single raises end at 0.45 and not at 0.1 + 0.25 + 0.45 = 0.8.
TEST_F(SkillGrant, PassiveSkillsMoveTheMatchValuesToTheTotalOfTheNewLevel) {
    // The starting values are remembered and only differences are compared, so the test does not
    // depend on what a match begins with.
    float gold = GamePlayController::GoldBonus();
    float loot = GamePlayController::DistanceCollectLoot();
    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseGoldBonus, 1);
    EXPECT_FLOAT_EQ(GamePlayController::GoldBonus() - gold, 0.1f);
    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseGoldBonus, 1);  // adds 0.25 - 0.1
    EXPECT_FLOAT_EQ(GamePlayController::GoldBonus() - gold, 0.25f);
    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseGoldBonus, 1);
    EXPECT_FLOAT_EQ(GamePlayController::GoldBonus() - gold, 0.45f);

    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseDistanceLootDrop, 2);  // two steps at once
    // From no skill straight to level 1 gives that level's total of 1.5, not 0.5 + 1.5 = 2.
    EXPECT_FLOAT_EQ(GamePlayController::DistanceCollectLoot() - loot, 1.5f);
    EXPECT_EQ(Owned(hero), List({{SkillIncreaseGoldBonus, 2}, {SkillIncreaseDistanceLootDrop, 1}}));
    // Passive records are never components.
    EXPECT_FALSE(world.HasComponent<SkillIncreaseGoldBonusComponent>(hero));
    EXPECT_FALSE(world.HasComponent<SkillIncreaseDistanceLootDropComponent>(hero));
}

// Each refusal has to log its reason and leave the skill lists, statuses, match values and
// components as they were. That is also why the cases can share one scene: none of them changes
// the starting point of the next.
TEST_F(SkillGrant, AGrantThatCannotBeServedIsRefusedBeforeAnythingIsWritten) {
    Ecs::Entity monster = world.CreateEntityWith(Vantor::GamePlay::MonsterTagComponent{}, MakeStatus(50, 5));
    world.AddBuffer<SkillBuffer>(monster).Add({SkillDivide, 0});
    // From -1 by 3 to level 2, so one more step is out of range.
    SkillMN::IncreasePlayerSkillLevel(SkillIncreaseGoldBonus, 3);  // the last level
    float gold = GamePlayController::GoldBonus();
    // A copy, not a reference; a reference would follow the component and hide a change.
    auto heroStatus = world.GetComponent<StatusComponent>(hero);

    // This writer changes the world at once, so the checks can follow each grant directly without
    // a playback.
    Core::ECS::EntityManagerEntityWriter now(world);
    // The expected levels follow from current level plus delta: a first grant of 4 goes from -1 to
    // 3, and a first grant of 0 stays at -1, below the lowest level. A type value without a name
    // is reported by its number.
    struct Case {
        const char* What;
        std::function<void()> Grant;
        std::string Error;
    } cases[] = {
        {"hero-only skill on a monster",
         [&] { SkillMN::IncreaseMonsterSkillLevel(now, monster, SkillKillDrive, 1, MakeStatus(50, 5)); },
         "This skill cant use by monster: SkillKillDrive"},
        {"monster-only skill on the hero", [&] { SkillMN::IncreasePlayerSkillLevel(SkillDivide, 1); },
         "This skill cant use by player: SkillDivide"},
        {"a skill the table lacks", [&] { SkillMN::IncreasePlayerSkillLevel(SkillPrison, 1); },
         "No skill SkillPrison in the skill table"},
        {"no skill at all", [&] { SkillMN::IncreasePlayerSkillLevel(static_cast<TypeSkill>(30), 1); },
         "No skill 30 in the skill table"},
        {"past the last level", [&] { SkillMN::IncreasePlayerSkillLevel(SkillIncreaseGoldBonus, 1); },
         "Cannot take SkillIncreaseGoldBonus from level 2 to level 3: its levels are 0 to 2"},
        {"a raise past the last level on a monster",
         [&] { SkillMN::IncreaseMonsterSkillLevel(now, monster, SkillDivide, 1, MakeStatus(50, 5)); },
         "Cannot take SkillDivide from level 0 to level 1: its levels are 0 to 0"},
        {"a first grant past the last level",
         [&] { SkillMN::IncreaseMonsterSkillLevel(now, monster, SkillIncreaseHp, 4, MakeStatus(1, 1)); },
         "Cannot take SkillIncreaseHp from level -1 to level 3: its levels are 0 to 2"},
        {"a first grant below level 0", [&] { SkillMN::IncreasePlayerSkillLevel(SkillFireOrb, 0); },
         "Cannot take SkillFireOrb from level -1 to level -1: its levels are 0 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A new capture for each case, opened before the grant, so a message from an earlier case
        // cannot satisfy this one.
        Engine::LogCapture capture;
        c.Grant();
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.Error));
        EXPECT_EQ(Owned(hero), List({{SkillIncreaseGoldBonus, 2}}));
        EXPECT_EQ(Owned(monster), List({{SkillDivide, 0}}));
        EXPECT_EQ(world.GetComponent<StatusComponent>(hero), heroStatus);
        EXPECT_EQ(world.GetComponent<StatusComponent>(monster), MakeStatus(50, 5));
        EXPECT_FLOAT_EQ(GamePlayController::GoldBonus(), gold);
        // The fire orb and kill drive cases would show up here if a component were written before
        // the level or owner check.
        EXPECT_FALSE(world.HasComponent<SkillFireOrbComponent>(hero));
        EXPECT_FALSE(world.HasComponent<SkillKillDriveComponent>(monster));
    }

    // Without a hero entity the hero's grants are refused too.
    GamePlayController::PlayerDataController()->PlayerEntity = Ecs::Entity{};
    Engine::LogCapture capture;
    SkillMN::IncreasePlayerSkillLevel(SkillFireOrb, 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "No hero entity to grant SkillFireOrb to"));
}

// Creature spawning builds a clone through a command buffer with half its kind's status and grants its data's
// skills with the unscaled status, the same value for every grant.
TEST_F(SkillGrant, ASpawnedCloneGetsItsRecordsAndTheLastStatSkillWritesTheStatusItWasGiven) {
    // The template has a transform but no skill list, which keeps it out of the query after
    // playback.
    Ecs::Entity prefab = world.CreateEntityWith(Ecs::LocalTransform{});
    world.MakeTemplate(prefab);
    StatusComponent unscaled = MakeStatus(50, 8);

    Ecs::EntityCommandBuffer ecb(world);
    Core::ECS::EcbEntityWriter writer(ecb);
    Ecs::Entity clone = writer.Instantiate(prefab);
    // Half of 50 health and 8 damage, so 25 and 4 until a stat skill writes over them.
    writer.AddComponent(clone, unscaled * 0.5f);
    writer.AddBuffer<SkillBuffer>(clone);
    // Spawn data counts levels from 0, while a grant adds to -1, hence the + 1: data level 0
    // becomes delta 1, and data level 1 becomes delta 2.
    SkillMN::IncreaseMonsterSkillLevel(writer, clone, SkillMultiDirectionArrow, 0 + 1, unscaled);
    SkillMN::IncreaseMonsterSkillLevel(writer, clone, SkillFireOrb, 1 + 1, unscaled);
    // Writes 50 + 50 * 0.1 = 55 health, based on the status passed in and not on the halved one.
    SkillMN::IncreaseMonsterSkillLevel(writer, clone, SkillIncreaseHp, 0 + 1, unscaled);
    // Starts again from the same unscaled status, so its write puts health back to 50 and sets
    // damage to 8 + 8 * 0.5 = 12.
    SkillMN::IncreaseMonsterSkillLevel(writer, clone, SkillIncreaseAttackDame, 1 + 1, unscaled);
    // The recorded commands take effect here in the order they were recorded, so the last status
    // write wins.
    ecb.Playback();

    // The clone is found by query instead of by the handle used while recording. The hero has a
    // skill list but no transform, so exactly one entity matches.
    auto all = world.Query().All<SkillBuffer, Ecs::LocalTransform>().Build().ToEntityArray();
    ASSERT_EQ(all.size(), 1u);
    Ecs::Entity e = all[0];
    EXPECT_EQ(Owned(e), List({{SkillMultiDirectionArrow, 0},
                              {SkillFireOrb, 1},
                              {SkillIncreaseHp, 0},
                              {SkillIncreaseAttackDame, 1}}));
    auto arrows = world.GetComponent<SkillMultiDirectionArrowComponent>(e);
    EXPECT_EQ(arrows.QuantityArrow, 4);
    EXPECT_EQ(arrows.TypeCreature, TypeCreature::Monster);
    EXPECT_EQ(arrows.TypeTarget, TypeCreature::Player);
    EXPECT_EQ(world.GetComponent<SkillFireOrbComponent>(e).Quantity, 2);
    EXPECT_EQ(world.GetComponent<SkillFireOrbComponent>(e).TypeTarget, TypeCreature::Player);

    // The damage skill's write is the last: the unscaled status plus its own two steps (8 * 0.5); the health
    // step of the first stat skill and the clone's halving are gone.
    const auto& status = world.GetComponent<StatusComponent>(e);
    EXPECT_FLOAT_EQ(status.CurrentStatus.Damage, 12);
    EXPECT_FLOAT_EQ(status.MaxStatus.Damage, 12);
    EXPECT_FLOAT_EQ(status.BaseStatus.Damage, 8);
    EXPECT_FLOAT_EQ(status.CurrentStatus.Hp, 50);
}

// A side maps to a tag only when it is a single side; the combined and empty values give the
// invalid type. An empty skill list is a normal answer, while an entity without the list throws.
TEST_F(SkillGrant, SideTagsAndOwnedSkillLookups) {
    EXPECT_EQ(SkillMN::GetTagComponent(TypeCreature::Monster),
              Ecs::TypeOf<Vantor::GamePlay::MonsterTagComponent>());
    EXPECT_EQ(SkillMN::GetTagComponent(TypeCreature::Player),
              Ecs::TypeOf<Vantor::GamePlay::PlayerTagComponent>());
    EXPECT_EQ(SkillMN::GetTagComponent(TypeCreature::Pet), Ecs::TypeOf<Vantor::GamePlay::PetTagComponent>());
    EXPECT_EQ(SkillMN::GetTagComponent(TypeCreature::All), Ecs::INVALID_TYPE);
    EXPECT_EQ(SkillMN::GetTagComponent(TypeCreature::None), Ecs::INVALID_TYPE);
    EXPECT_TRUE(SkillMN::GetOwnerSkills(hero).empty());
    EXPECT_ANY_THROW(SkillMN::GetOwnerSkills(world.CreateEntity()));
}

// The battle's spawner, hero and attack reach the skill manager through its hooks.
TEST_F(SkillGrant, TheBattleHooksGrantThroughTheSkillManager) {
    using Vantor::GamePlay::SkillHooks;
    Core::ECS::EntityManagerEntityWriter now(world);
    Ecs::Entity monster = world.CreateEntityWith(Vantor::GamePlay::MonsterTagComponent{}, MakeStatus(50, 5));
    // The skill list has to be in place before the first grant, which adds its entry there.
    SkillHooks::AddSkillBuffer(now, monster);
    // The hooks take the skill type as an int. Delta 2 from -1 gives level 1 with a total of 0.3,
    // so health becomes 65. The new status is both stored and returned, so a caller can pass it on
    // to the next grant.
    StatusComponent after =
        SkillHooks::IncreaseMonsterSkillLevel(now, monster, int(SkillIncreaseHp), 2, MakeStatus(50, 5));
    EXPECT_FLOAT_EQ(after.CurrentStatus.Hp, 50 + 50 * 0.3f);
    EXPECT_EQ(world.GetComponent<StatusComponent>(monster), after);
    // A skill that raises no stat hands the status back as it came.
    EXPECT_EQ(SkillHooks::IncreaseMonsterSkillLevel(now, monster, int(SkillFireOrb), 1, after), after);
    // The second grant appended its entry and kept the first.
    EXPECT_EQ(Owned(monster), List({{SkillIncreaseHp, 1}, {SkillFireOrb, 0}}));

    // Without the skill the hook gives an empty optional instead of a record with zero arrows.
    EXPECT_FALSE(SkillHooks::MultiShotHorizontal(hero).has_value());
    SkillHooks::IncreasePlayerSkillLevel(int(SkillMultiShotHorizontal), 1);
    auto shot = SkillHooks::MultiShotHorizontal(hero);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->QuantityArrow, 2);
    EXPECT_FLOAT_EQ(shot->PercentDame, 0.3f);
}
