/*
 * Steps the loot system over coins placed round a hero at the origin and checks that they fly in,
 * pay out and disappear, then how a kill's amount is split into coins. Gold and experience are
 * read back from the match controller, which also holds the collect distance, so the battle is
 * started before the system runs. Positions, existence and the draw matrices show how far a coin
 * got in a single run.
 */
#include "game/gameplay/gameplay/LootDropSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ecs/EntityCommandBuffer.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;

namespace {

class LootDropSystemTest : public BattleSystemFixture {
protected:
    Ecs::Entity hero;

    void SetUp() override {
        StartBattle();
        hero = world.CreateEntityWith(Ecs::LocalTransform{}, PlayerTagComponent{});
    }
    Ecs::Entity Coin(CoinType type, int amount, Ecs::float3 p) {
        return world.CreateEntityWith(CoinComponent{type, amount},
                                      Ecs::LocalTransform{p, Ecs::Math::Identity(), 0.4f});
    }
    Ecs::float3 At(Ecs::Entity e) { return world.GetComponent<Ecs::LocalTransform>(e).Position; }
};

}  // namespace

TEST_F(LootDropSystemTest, CoinsPayAtTheHeroFlyInsideTheCollectDistanceAndLieStillBeyondIt) {
    Ecs::Entity touching = Coin(CoinType::Gold, 7, {0.05f, 0, 0});
    Ecs::Entity near = Coin(CoinType::Exp, 3, {0, 0.5f, 0});
    Ecs::Entity far = Coin(CoinType::Gold, 9, {1.5f, 0, 0});
    Run<LootDropSystem>(0.1f);
    EXPECT_FALSE(world.Exists(touching));
    EXPECT_EQ(GamePlayController::Gold(), 7);
    EXPECT_EQ(Sys<LootDropSystem>().GoldMatrices().size(), 2u);  // the paid coin is still drawn this frame
    EXPECT_EQ(Sys<LootDropSystem>().ExpMatrices().size(), 1u);
    EXPECT_NEAR(At(near).y, 0.2f, 1e-5);  // 3 units per second
    EXPECT_EQ(At(far), Ecs::float3(1.5f, 0, 0));

    // The next step of 0.3 is longer than the 0.2 left, so it is cut to end on the hero. Landing
    // and paying are separate: the coin pays in the run that finds it already there.
    Run<LootDropSystem>(0.1f);  // 0.2 away: lands on the hero (never past it)
    EXPECT_EQ(At(near), Ecs::float3(0.0f));
    EXPECT_TRUE(world.Exists(near));
    Run<LootDropSystem>(0.1f);
    EXPECT_FALSE(world.Exists(near));
    EXPECT_EQ(GamePlayController::Exp(), 3);

    for (int i = 0; i < 5; ++i) Run<LootDropSystem>(0.1f);
    EXPECT_EQ(At(far), Ecs::float3(1.5f, 0, 0));
    // Adds 1 to the collect distance, which brings the coin at 1.5 into reach; one step of 0.3
    // then takes it to 1.2.
    GamePlayController::AdjustDistanceCollectLoot(1);
    Run<LootDropSystem>(0.1f);
    EXPECT_NEAR(At(far).x, 1.2f, 1e-5);
}

TEST_F(LootDropSystemTest, ALongFrameLandsACoinOnTheHeroInsteadOfJumpingOverIt) {
    Ecs::Entity coin = Coin(CoinType::Gold, 5, {0.3f, 0, 0});
    Run<LootDropSystem>(0.5f);  // a 1.5 step over a 0.3 distance
    EXPECT_EQ(At(coin), Ecs::float3(0.0f));
    Run<LootDropSystem>(0.5f);
    EXPECT_FALSE(world.Exists(coin));
    EXPECT_EQ(GamePlayController::Gold(), 5);
}

TEST_F(LootDropSystemTest, WithoutAHeroCoinsAreNeitherMovedPaidNorDrawn) {
    world.DestroyEntity(hero);
    // Close enough to be paid at once if a hero stood at the origin, so only the missing hero
    // keeps it.
    Ecs::Entity coin = Coin(CoinType::Gold, 5, {0.05f, 0, 0});
    Run<LootDropSystem>(0.1f);
    EXPECT_TRUE(world.Exists(coin));
    EXPECT_EQ(At(coin), Ecs::float3(0.05f, 0, 0));
    EXPECT_EQ(GamePlayController::Gold(), 0);
    EXPECT_TRUE(Sys<LootDropSystem>().GoldMatrices().empty());
}

TEST_F(LootDropSystemTest, SpawnCoinsSplitsTheAmountAndScattersTheCoinsRoundTheKill) {
    Ecs::EntityCommandBuffer ecb(world);
    // 7 / 2 gives 3 per coin and drops the last 1. The coins are only recorded here and exist once
    // the buffer is played back, so they are counted after Playback.
    LootDropSystem::SpawnCoins(ecb, CoinType::Gold, 7, {3, 4, 1}, 2);
    LootDropSystem::SpawnCoins(ecb, CoinType::Exp, 5, {3, 4, 1}, 0);  // no coins: nothing to divide by
    ecb.Playback();
    auto coins = world.Query().All<CoinComponent, Ecs::LocalTransform>().Build();
    ASSERT_EQ(coins.Count(), 2);
    coins.ForEach<const CoinComponent, const Ecs::LocalTransform>(
        [](const CoinComponent& c, const Ecs::LocalTransform& t) {
            EXPECT_EQ(c.Type, CoinType::Gold);
            EXPECT_EQ(c.Amount, 3);  // the remainder is not paid
            EXPECT_LE(std::hypot(t.Position.x - 3, t.Position.y - 4), LootDropSystem::DROP_RADIUS + 1e-6f);
            EXPECT_EQ(t.Position.z, 1.0f);
            EXPECT_FLOAT_EQ(t.Scale, 0.4f);  // the gold template's scale
        });
}
