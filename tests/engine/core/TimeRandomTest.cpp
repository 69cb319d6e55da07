/*
 * Checks the static clock by stepping a Runtime with known frame lengths, and the static random
 * generator by replaying seeds and sampling its ranges. Both keep state outside the test objects,
 * so each test first sets the scale, clock or seed it depends on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace Engine;

TEST(Time, ScaledAndUnscaledTotalsAndTheSettableClock) {
    Runtime runtime;
    Time::SetTimeScale(0.5f);
    runtime.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    runtime.Step(5.0f);  // a hitch is cut to the maximum frame
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    EXPECT_EQ(Time::FrameCount(), 2);

    auto start = *Json::ParseDate("2026-12-31T23:59:59Z");
    Time::SetUtcNow(start);
    Time::SetTimeScale(0);
    // Four frames of 0.25 s make exactly one second, which carries the clock over the end of the
    // year even at scale 0. The step must stay within the maximum frame or it would be cut.
    for (int i = 0; i < 4; ++i) runtime.Step(0.25f);
    EXPECT_EQ(Json::FormatDate(Time::UtcNow()), "2027-01-01T00:00:00.0000000Z");  // the clock runs on real time
    // A negative scale is raised to 0, so time can't run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Random, RangesDiscAndSphereAndSeeding) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Value());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Value(), first[i]);

    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // The integer range leaves out its upper end: 3 to 7 gives 3, 4, 5 or 6. Both outer values
        // must turn up among the 10000 draws. The float range may return its upper end.
        int n = Random::Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        sawMin |= n == 3;
        sawMaxMinusOne |= n == 6;
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0001f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty integer range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

// The run seed sets both the shared stream and the seeds of fresh generators; drawing seeds leaves the
// shared stream where it is.
TEST(Random, TheRunSeedReplaysTheSharedStreamAndTheFreshSeeds) {
    auto run = [](uint32_t seed, bool drawSeeds) {
        Random::SetRunSeed(seed);
        std::vector<uint32_t> out;
        for (int i = 0; i < 4; ++i) {
            // With `drawSeeds` the list alternates: stream values at even places, fresh seeds at
            // odd ones.
            out.push_back(Random::NextUInt());
            uint32_t fresh = Random::NextSeed();
            if (drawSeeds) out.push_back(fresh);
        }
        return out;
    };
    const auto first = run(99, true);
    EXPECT_EQ(Random::RunSeed(), 99u);
    EXPECT_EQ(run(99, true), first);
    EXPECT_NE(run(100, true), first);
    auto shared = run(99, false);
    // The second list holds just stream values, so its entry 1 belongs to entry 2 of the first.
    for (size_t i = 0; i < shared.size(); ++i) EXPECT_EQ(shared[i], first[i * 2]);
    // The first two fresh seeds of one run must differ.
    EXPECT_NE(first[1], first[3]);
}
