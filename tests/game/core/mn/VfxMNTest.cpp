/*
 * Tests the effect manager, which shows an effect by taking an inactive node from the pool of its
 * kind or adding a node when all are in use. A duration switches the node off again after that
 * much scaled game time; without one it stays on. Pools appear only on the manager's first frame,
 * so the fixture steps once before any test body runs. Times are counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/mn/VfxMN.h"

using namespace Engine;
using Core::Vfx::TypeVfx;
using Core::Vfx::VfxData;
using Core::Vfx::VfxMN;

namespace {

class EffectManager : public ::testing::Test {
protected:
    EffectManager() {
        manager = app.GetRuntime().Instantiate("VfxMN", [](Node& n) { n.AddBehaviour<VfxMN>(); });
        app.Step(0.02f);  // first frame: the pools exist from here on
    }
    void Frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i) app.Step(seconds);
    }

    App app;
    Node* manager = nullptr;
};

}  // namespace

TEST(EffectTable, TheShippedTableNamesEveryKindOnce) {
    auto table = Assets::Load<VfxData>(VfxMN::DATA_FILE);
    ASSERT_TRUE(table);
    for (TypeVfx kind : {TypeVfx::ProjectileBazooka, TypeVfx::ProjectileArrow, TypeVfx::BoomExplosion,
                         TypeVfx::CleanStar})
        EXPECT_NE(table->GetVfx(kind), nullptr) << static_cast<int>(kind);
    // Together with the four lookups above, a size of four rules out a duplicate row.
    EXPECT_EQ(table->GetVfxs().size(), 4u);

    VfxData bad;
    // One fault per row, an undefined kind and an empty name, which accounts for the two errors
    // expected.
    bad._vfxs = {{static_cast<TypeVfx>(9), "VfxCleanStar"}, {TypeVfx::CleanStar, ""}};
    ValidationReport report("vfx.json");
    Validate(bad, report);
    EXPECT_EQ(report.Errors().size(), 2u);
}

TEST_F(EffectManager, PooledEffectsAreReusedOnceTheirTimeIsOver) {
    Node* first = VfxMN::ShowVfx(TypeVfx::BoomExplosion, {1, 2, 0}, 0.5f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->WorldPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(first->Parent(), manager);
    Frames(5);
    Node* second = VfxMN::ShowVfx(TypeVfx::BoomExplosion, {3, 0, 0}, 0.5f);
    EXPECT_NE(second, first) << "both are shown at once";
    EXPECT_TRUE(first->ActiveSelf());

    // By now the first has had 5 + 21 = 26 frames, or 0.52 s. The second passes its 0.5 s within
    // the ten frames that follow.
    Frames(21);  // 0.42 s: the first has run its 0.5 s, the second not yet
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    Frames(10);
    EXPECT_FALSE(second->ActiveSelf());

    EXPECT_EQ(VfxMN::ShowVfx(TypeVfx::BoomExplosion, {0, 0, 0}), first) << "the first inactive one is reused";
    // Kept on without a duration; other kinds have their own pools.
    Frames(100);
    EXPECT_TRUE(first->ActiveSelf());
    Node* star = VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}, 0.1f);
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star, first);
    // Two explosions and one star: showing the first explosion again added no node.
    EXPECT_EQ(manager->ChildCount(), 3u);
}

TEST_F(EffectManager, ZeroDurationEndsOnTheNextFrameAndAnEarlierTimerSparesALaterShowing) {
    // Zero is not the same as leaving the duration out, which would keep the effect on.
    Node* effect = VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}, 0.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(effect->ActiveSelf());

    // Switched off by hand and shown again: the first showing's timer must not cut the second short.
    Node* again = VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}, 0.2f);
    ASSERT_EQ(again, effect);
    again->SetActive(false);
    ASSERT_EQ(VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}, 1.0f), effect);
    Frames(20);  // 0.4 s
    EXPECT_TRUE(effect->ActiveSelf());
    // 20 + 31 = 51 frames make 1.02 s, just past the second showing's 1.0 s. The first showing's
    // 0.2 s would have ended after about ten.
    Frames(31);
    EXPECT_FALSE(effect->ActiveSelf());

    // Paused game time holds the switch-off.
    VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}, 0.1f);
    Time::SetTimeScale(0.0f);
    // 0.4 s of unscaled frames go by against a 0.1 s timer, so a timer on real time would have
    // switched it off.
    Frames(20);
    EXPECT_TRUE(effect->ActiveSelf());
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST(EffectManagerMissing, NoManagerOrNoPoolGivesNothing) {
    App app;
    EXPECT_EQ(VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}), nullptr);

    VfxData only;
    only._vfxs = {{TypeVfx::CleanStar, "VfxCleanStar"}};
    // The one-row table is set before the manager's first frame, when the pools are built from it.
    app.GetRuntime().Instantiate("VfxMN", [&](Node& n) { n.AddBehaviour<VfxMN>()->SetVfxData(only); });
    LogCapture log;
    EXPECT_EQ(VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}), nullptr) << "before the first frame";
    app.Step(0.02f);
    EXPECT_EQ(VfxMN::ShowVfx(TypeVfx::BoomExplosion, {0, 0, 0}), nullptr) << "a kind the table lacks";
    // The message gives the kind as a number, so renumbering TypeVfx changes this text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No effect pool of kind 2"));
    EXPECT_NE(VfxMN::ShowVfx(TypeVfx::CleanStar, {0, 0, 0}), nullptr);
}
