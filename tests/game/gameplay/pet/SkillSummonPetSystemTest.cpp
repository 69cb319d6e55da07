// Gravestone pets: stones dropped by fallen monsters, pets raised from them for mana, and the summon button.
#include "game/gameplay/pet/SkillSummonPetSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/UiFactory.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/BattleLifetime.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/pet/GraveStoneTagComponent.h"
#include "game/gameplay/pet/UISkillSummonPet.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillSummonPetComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace {

using namespace Vantor;
using GamePlay::StatusComponent;
using Pet::GraveStoneTagComponent;
using Pet::SkillSummonPetSystem;
using Pet::UISkillSummonPet;
using Skill::SkillSummonPetComponent;

// NaN compares unequal even to itself, so a result expected to be NaN has to be tested with isnan.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Battle must run first in each test, since it sets hero and ui. Tests that go through several
// cases keep that one battle and clear the leftovers themselves.
class SkillSummonPetTest : public MatchTest::BattleSystemFixture {
protected:
    Ecs::Entity hero;
    UISkillSummonPet* ui = nullptr;

    // A battle with the gravestone template, a hero owning the skill with `mp` mana, and the button.
    void Battle(SkillSummonPetComponent skill, float mp = 0, bool owned = true) {
        // The templates have to be in extraTemplates before StartBattle is called.
        GamePlay::TemplateData stone;
        stone.Scale = 0.8f;
        extraTemplates.push_back({GamePlay::TypePrefab::GraveStone, stone});
        extraTemplates.push_back({GamePlay::TypePrefab::PetSummon, GamePlay::TemplateData{}});
        StartBattle();
        hero = Creature({0, 0, 0}, 100);
        world.AddComponent(hero, GamePlay::PlayerTagComponent{});
        world.GetComponent<StatusComponent>(hero).CurrentStatus.Mp = mp;
        world.AddComponent(hero, skill);
        auto skills = world.AddBuffer<Skill::SkillBuffer>(hero);
        // The hero carries the skill component and a skill buffer either way; owned decides only
        // whether the buffer lists the skill. That lets a test separate having the data from
        // owning the skill.
        if (owned) skills.Add({Skill::TypeSkill::SkillSummonPet, 0});
        GamePlay::GamePlayController::PlayerDataController()->PlayerEntity = hero;
        ui = UISkillSummonPet::Build(*Engine::Ui::CreateCanvas(*runtime, "Controls"));
    }
    // Removes every entity of the query's kind.
    template <typename T>
    void Clear() {
        // The matches are copied into an array before the first one is destroyed, so the loop does
        // not walk over storage that it is changing.
        for (Ecs::Entity e : world.Query().All<T>().Build().ToEntityArray()) world.DestroyEntity(e);
    }
    // A monster of kind 0 at `p` whose death timer has run out.
    Ecs::Entity Fallen(Ecs::float3 p, int level = 1, float timer = 0.0f) {
        const Ecs::Entity m = Creature(p, 0);
        world.GetComponent<GamePlay::LevelComponent>(m).Level = level;
        // Differs from the template's 0.8, so a stone of scale 1.5 must have taken its size from
        // the monster.
        world.GetComponent<Ecs::LocalTransform>(m).Scale = 1.5f;
        world.AddComponent(m, GamePlay::MonsterTagComponent{});
        world.AddComponent(m, GamePlay::DeadComponent{timer});
        return m;
    }
    // Gravestones as the system leaves them, straight in the world.
    void Stones(int n, int level = 1) {
        // These stones do not pass through the system, so the button's count does not include
        // them. They stand one unit apart, all of monster kind 0.
        for (int i = 0; i < n; ++i)
            world.CreateEntityWith(Ecs::LocalTransform{{float(i), 1, 0}, Ecs::Math::Identity(), 1.0f},
                                   GamePlay::MonsterIndexComponent{0}, GamePlay::LevelComponent{level},
                                   GraveStoneTagComponent{});
    }
    float Mp() { return world.GetComponent<StatusComponent>(hero).CurrentStatus.Mp; }
    SkillSummonPetComponent& Skill() { return world.GetComponent<SkillSummonPetComponent>(hero); }
    // The world's systems for `seconds` of battle time.
    void Wait(float seconds) {
        // The quotient of two floats can land just under a whole number, and plain truncation
        // would then lose a step. Rounding gives 5 runs for 0.5 s and 88 for 8.8 s.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.1f)); ++i) Run<SkillSummonPetSystem>(0.1f);
    }
};

TEST_F(SkillSummonPetTest, FallenMonstersLeaveGravestonesByTheSummonRate) {
    struct Case {
        const char* Name;
        float Rate;
        float Timer;
        bool Owned;
        int Stones;
    };
    const Case cases[] = {
        {"rate 1: every fallen monster", 1, 0, true, 3},
        {"rate 0: none", 0, 0, true, 0},
        {"still falling", 1, 0.2f, true, 0},
        {"the hero without the skill", 1, 0, false, 0},
    };
    Battle({.SummonRate = 1, .EnergyEachPet = 10, .TimeCooldown = 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed and added afresh, so each case starts from a new component with its own rate. In
        // the last case it is not put back, although the skill buffer still lists the skill.
        world.RemoveComponent<SkillSummonPetComponent>(hero);
        if (c.Owned) world.AddComponent(hero, SkillSummonPetComponent{.SummonRate = c.Rate, .EnergyEachPet = 10});
        for (int i = 0; i < 3; ++i) Fallen({float(i), 2, 0}, 5, c.Timer);
        Run<SkillSummonPetSystem>(0.1f);
        EXPECT_EQ(Count<GraveStoneTagComponent>(), c.Stones);
        // The system also has to raise the button's own count as it drops stones, which is why
        // that count is set back by hand at the end of the case.
        EXPECT_EQ(ui->QuantityGraveStone, c.Stones);
        if (c.Stones > 0) {
            const Ecs::Entity stone = world.Query().All<GraveStoneTagComponent>().Build().ToEntityArray()[0];
            EXPECT_EQ(world.GetComponent<GamePlay::LevelComponent>(stone).Level, 5);
            EXPECT_EQ(world.GetComponent<GamePlay::MonsterIndexComponent>(stone).MonsterIndex, 0);
            EXPECT_FLOAT_EQ(world.GetComponent<Ecs::LocalTransform>(stone).Scale, 1.5f);
            EXPECT_TRUE(world.HasComponent<GamePlay::RendererComponent>(stone));
        }
        // Stones, fallen monsters and the button's count would otherwise carry over. The monsters
        // of the cases without stones would be tried again at the next case's rate.
        Clear<GraveStoneTagComponent>();
        Clear<GamePlay::DeadComponent>();
        ui->QuantityGraveStone = 0;
    }
}

TEST_F(SkillSummonPetTest, ASummonSpendsManaPerPetAndRaisesPetsFromTheStonesHalfASecondLater) {
    struct Case {
        const char* Name;
        float Mp, EnergyEachPet;
        int Stones;
        int Pets;
        float MpLeft;
    };
    // The number of pets is the smaller of the stones and the whole pets the mana can pay for. 35
    // / 10 pays for 3 and leaves 5; 100 / 10 would pay for 10, but with 2 stones only 20 is spent.
    // A cost of zero, below zero or NaN, or mana of NaN, must raise nothing and change nothing.
    const Case cases[] = {
        {"mana for 3 of 5 stones", 35, 10, 5, 3, 5},
        {"mana for not even one", 9, 10, 5, 0, 9},
        {"more mana than stones", 100, 10, 2, 2, 80},
        {"a free pet is refused", 50, 0, 3, 0, 50},
        {"a negative cost", 50, -10, 3, 0, 50},
        {"a broken cost", 50, NaN, 3, 0, 50},
        {"broken mana", NaN, 10, 3, 0, NaN},
    };
    Battle({.SummonRate = 0, .EnergyEachPet = 10, .TimeCooldown = 8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        world.GetComponent<StatusComponent>(hero).CurrentStatus.Mp = c.Mp;
        // Assigning the whole component also clears the Cooldown left by the previous case, which
        // would still be running after its half second of waiting.
        Skill() = {.EnergyEachPet = c.EnergyEachPet, .TimeCooldown = 8};
        Stones(c.Stones, 5);
        // UseSkill takes the count by reference and lowers it by the stones it uses, so a local
        // variable serves here in place of the button's count.
        int quantity = c.Stones;
        SkillSummonPetSystem::UseSkill(quantity);
        EXPECT_EQ(quantity, c.Stones - c.Pets);
        if (std::isnan(c.MpLeft)) EXPECT_TRUE(std::isnan(Mp())); else EXPECT_FLOAT_EQ(Mp(), c.MpLeft);
        // A refused summon must not start the cooldown, or the player would wait for nothing.
        EXPECT_FLOAT_EQ(Skill().Cooldown, c.Pets > 0 ? 8.0f : 0.0f);
        EXPECT_EQ(Count<GamePlay::PetTagComponent>(), 0);  // not before the wait
        Wait(0.5f);
        EXPECT_EQ(Count<GamePlay::PetTagComponent>(), c.Pets);
        EXPECT_EQ(Count<GraveStoneTagComponent>(), c.Stones - c.Pets);
        for (Ecs::Entity pet : world.Query().All<GamePlay::PetTagComponent>().Build().ToEntityArray())
            EXPECT_EQ(world.GetComponent<GamePlay::LevelComponent>(pet).Level, 5);
        Clear<GamePlay::PetTagComponent>();
        Clear<GraveStoneTagComponent>();
    }
}

TEST_F(SkillSummonPetTest, TwoQuickSummonsNeverRaiseTheSameStonesAndAnEndedBattleRaisesNothing) {
    Battle({.SummonRate = 0, .EnergyEachPet = 10, .TimeCooldown = 8}, 100);
    Stones(3);
    // Claims two of the three stones at time 0; the stones stay in the world until the half second
    // is over. The second summon, at 0.2 s, can claim only the third stone, and the one after it
    // finds none. Pets therefore come at 0.5 s (two) and 0.7 s (one more), each summon keeping its
    // own wait.
    SkillSummonPetSystem::SummonGraveStone(2);
    Wait(0.2f);
    SkillSummonPetSystem::SummonGraveStone(2);  // only one stone is left unclaimed
    SkillSummonPetSystem::SummonGraveStone(2);  // none: nothing waits
    EXPECT_EQ(SkillSummonPetSystem::PendingSummons(), 2u);
    Wait(0.3f);
    EXPECT_EQ(Count<GamePlay::PetTagComponent>(), 2);
    Wait(0.2f);
    EXPECT_EQ(Count<GamePlay::PetTagComponent>(), 3);
    EXPECT_EQ(SkillSummonPetSystem::PendingSummons(), 0u);

    Clear<GamePlay::PetTagComponent>();
    Stones(2);
    SkillSummonPetSystem::SummonGraveStone(2);
    // The battle ends while this summon is still waiting. Letting the half second run out
    // afterwards must raise no pet and must leave nothing pending.
    GamePlay::BattleLifetime::DestroyBattleEntities(world);
    Clear<GamePlay::MonsterIndexComponent>();  // the stones go with the battle
    Wait(0.5f);
    EXPECT_EQ(Count<GamePlay::PetTagComponent>(), 0);
    EXPECT_EQ(SkillSummonPetSystem::PendingSummons(), 0u);
}

TEST_F(SkillSummonPetTest, TheButtonShowsForTheOwnerLocksOnAPressAndOpensInTheCooldownsLastTenth) {
    Battle({.SummonRate = 1, .EnergyEachPet = 10, .TimeCooldown = 10}, 100);
    Frames(2);
    ASSERT_TRUE(ui->_btnSummon->GetNode().ActiveSelf());
    Fallen({1, 1, 0});
    Fallen({2, 1, 0});
    Run<SkillSummonPetSystem>(0.1f);
    // Refreshes the label by hand after the system has counted the two stones.
    ui->SetUp();
    EXPECT_EQ(ui->_txtQuantityGraveStone->Content, "2");
    EXPECT_TRUE(ui->_btnSummon->Interactable);

    // Two stones at 10 mana each take the hero from 100 to 80 and bring the button's count to 0.
    ui->_btnSummon->OnClick.Invoke();
    EXPECT_FALSE(ui->_btnSummon->Interactable);  // at once, before any refresh
    EXPECT_EQ(ui->QuantityGraveStone, 0);
    EXPECT_FLOAT_EQ(Mp(), 80);
    ui->_btnSummon->OnClick.Invoke();  // a second press spends nothing more
    EXPECT_FLOAT_EQ(Mp(), 80);
    // Both presses together leave a single summon waiting, so the second press queued nothing.
    EXPECT_EQ(SkillSummonPetSystem::PendingSummons(), 1u);

    struct Step {
        float Seconds;
        bool Open;
    };
    // The last tenth of a 10 s cooldown is its final second. After 8.8 s there are 1.2 s left and
    // the button stays locked; 0.4 s later 0.8 s are left and it opens.
    for (const Step& step : {Step{8.8f, false}, Step{0.4f, true}}) {
        Wait(step.Seconds);
        ui->SetUp();
        EXPECT_EQ(ui->_btnSummon->Interactable, step.Open);
    }
    // A cooldown time of 0 never gives a broken fill.
    Skill().TimeCooldown = 0;
    // About 0.8 s of Cooldown are still left at this point, so dividing by the time of 0 would
    // give infinity for the fill.
    ui->SetUp();
    EXPECT_FLOAT_EQ(ui->_imgCooldownSummon->FillAmount, 0.0f);
    EXPECT_TRUE(ui->_btnSummon->Interactable);
}

TEST_F(SkillSummonPetTest, WithoutTheSkillTheButtonStaysHidden) {
    // The hero still has the skill component here and only lacks the entry in the skill buffer, so
    // it is the entry that must decide whether the button shows.
    Battle({}, 0, false);
    Frames(3);
    EXPECT_FALSE(ui->_btnSummon->GetNode().ActiveSelf());
}

}  // namespace
