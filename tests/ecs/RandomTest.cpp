/*
 * Checks that equal seeds give equal sequences through mixed kinds of draws, that results stay in
 * range, and that the raw numbers follow the xorshift steps recomputed here.
 */
#include <gtest/gtest.h>

#include <set>

#include "ecs/Random.h"

TEST(EcsRandom, SameSeedSameSequenceAndValuesInRange) {
    Ecs::Random a(12345), b(12345), c(54321);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        uint32_t x = a.NextUInt();
        ASSERT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
        float f = a.NextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int n = a.NextInt(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        float g = a.NextFloat(2.0f, 3.0f);
        ASSERT_GE(g, 2.0f);
        ASSERT_LE(g, 3.0f);
        // Repeats a's draws so that both states advance equally; otherwise the next comparison
        // would fail.
        b.NextFloat(), b.NextInt(-3, 4), b.NextFloat(2.0f, 3.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its lower bound.
    EXPECT_EQ(a.NextInt(5, 5), 5);
}

TEST(EcsRandom, IsTheXorshiftWithShifts13_17_5AndAZeroSeedStillRuns) {
    Ecs::Random r(1);
    uint32_t x = 1;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    EXPECT_EQ(r.NextUInt(), x);
    // Xorshift maps zero to zero forever, so a zero seed needs a different starting state.
    Ecs::Random zero(0);
    EXPECT_NE(zero.NextUInt(), 0u);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(zero.NextInt(0, 6));
    EXPECT_EQ(seen.size(), 6u);
}
