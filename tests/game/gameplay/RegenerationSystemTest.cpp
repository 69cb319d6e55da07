/*
 * Checks the regeneration rule on single statuses and then the system that applies it to a whole
 * world. Rates are read from the current stats and caps from the maximum stats, and a creature at
 * or below 0 health gains neither health nor mana.
 */
#include "game/gameplay/gameplay/RegenerationSystem.h"

#include <gtest/gtest.h>

#include "ecs/World.h"

using Vantor::GamePlay::RegenerationSystem;
using Vantor::GamePlay::StatusComponent;

TEST(RegenerationSystemTest, HealthAndManaGrowUpToTheirCapsAndTheDeadStayDead) {
    struct Case {
        float Hp, MaxHp, RegenHp, Mp, MaxMp, RegenMp, Dt;
        float ExpectedHp, ExpectedMp;
    };
    // A living creature ends at the smaller of value + rate x time and the maximum: 99.5 + 2 x 0.5
    // = 100.5 becomes 100. There is a cap but no lower limit, so 5 mana at -10 per second ends at
    // -5.
    const Case cases[] = {
        {99.5f, 100, 2, 0, 50, 0, 0.5f, 100, 0},  // capped, not 100.5
        {50, 100, 2, 10, 50, 4, 0.5f, 51, 12},
        {0, 100, 5, 10, 50, 4, 1, 0, 10},  // exactly 0: nothing at all
        {-1, 100, 5, 10, 50, 4, 1, -1, 10},
        {40, 100, 0, 80, 50, 0, 0.1f, 40, 50},  // above a fallen maximum: brought down
        {40, 100, -10, 5, 50, -10, 1, 30, -5},  // drains, no floor
    };
    for (const Case& c : cases) {
        StatusComponent s;
        s.CurrentStatus.Hp = c.Hp;
        s.MaxStatus.Hp = c.MaxHp;
        s.CurrentStatus.RegenerationHp = c.RegenHp;
        s.CurrentStatus.Mp = c.Mp;
        s.MaxStatus.Mp = c.MaxMp;
        s.CurrentStatus.RegenerationMp = c.RegenMp;
        RegenerationSystem::Regenerate(s, c.Dt);
        EXPECT_FLOAT_EQ(s.CurrentStatus.Hp, c.ExpectedHp) << "hp " << c.Hp;
        EXPECT_FLOAT_EQ(s.CurrentStatus.Mp, c.ExpectedMp) << "hp " << c.Hp;
    }
}

TEST(RegenerationSystemTest, TheSystemRegeneratesEveryStatusWithTheFrameTime) {
    Ecs::World world;
    world.Simulation().AddSystem<RegenerationSystem>();
    std::vector<Ecs::Entity> creatures;
    for (int i = 0; i < 300; ++i) {  // several batches
        StatusComponent s;
        s.CurrentStatus.Hp = 10;
        s.MaxStatus.Hp = 100;
        // Neighbours get rates 0, 1 and 2, so a batch that mixed up its entities would show. After
        // 0.5 s they hold 10, 10.5 and 11.
        s.CurrentStatus.RegenerationHp = float(i % 3);
        creatures.push_back(world.CreateEntityWith(s));
    }
    world.Update(0.5f, 0.5);
    for (int i = 0; i < 300; ++i)
        EXPECT_FLOAT_EQ(world.GetComponent<StatusComponent>(creatures[size_t(i)]).CurrentStatus.Hp,
                        10 + 0.5f * float(i % 3));
}
