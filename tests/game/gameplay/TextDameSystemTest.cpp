/*
 * Follows a damage result from its numbers to the glyphs drawn for it. The layout tests hand one
 * result to the static builder and compare index, offset and tint glyph by glyph, and a separate
 * test pins the rounding that the digits depend on. The last test spawns two results through one
 * command buffer, plays it back, then steps the system in quarter seconds to watch the glyphs rise
 * and disappear.
 */
#include "game/gameplay/gameplay/TextDameSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "game/gameplay/base/Rounding.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using Vantor::Monster::DameInfo;

namespace {

struct Glyph {
    int Index;
    float Offset;  // in glyph sizes, from the hit position along x
    // Read from a green channel of exactly 0. In the cases below only the digits of a critical hit
    // are red; its mark (11) and the block glyph (10) are not.
    bool Red;
};

// Undoes the placement so that expected offsets hold for any position and size: with x 2 and size
// 0.5, a glyph at x 1.625 reads as (1.625 - 2) / 0.5 = -0.75.
std::vector<Glyph> Layout(const DameInfo& info, const Ecs::float3& at = {2, 3, 0}, float size = 0.5f) {
    TextDameSystem::Glyphs glyphs;
    TextDameSystem::BuildTextDameVisual(info, at, size, glyphs);
    std::vector<Glyph> out;
    for (size_t i = 0; i < glyphs.Indices.size(); ++i) {
        const glm::mat4& m = glyphs.Matrices[i];
        EXPECT_FLOAT_EQ(m[0][0], size);
        EXPECT_FLOAT_EQ(m[3][1], at.y);
        EXPECT_EQ(glyphs.Colors[i].a, 1.0f);
        out.push_back({glyphs.Indices[i], (m[3][0] - at.x) / size, glyphs.Colors[i].g == 0.0f});
    }
    return out;
}

}  // namespace

TEST(TextDameLayoutTest, DigitsRunRightToLeftWithTheCriticalMarkOrTheBlockAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Name;
        DameInfo Info;
        std::vector<Glyph> Expected;
    };
    // Digits step by -0.75 from the units digit. The critical mark sits another 0.375 beyond the
    // next digit's place: two digits give -(1.5 + 0.375) = -1.875, no digits give -0.375. An
    // amount that rounds to 0 has no digits at all, and infinity becomes 2147483647, whose ten
    // digits end at -6.75.
    const std::vector<Case> cases = {
        {"plain",
         {1234.5f, 0, false, false},
         {{4, 0, false}, {3, -0.75f, false}, {2, -1.5f, false}, {1, -2.25f, false}}},
        {"critical", {56, 0, true, false}, {{6, 0, true}, {5, -0.75f, true}, {11, -1.875f, false}}},
        {"rounds down", {0.4f, 0, false, false}, {}},
        {"a critical fraction", {0.4f, 0, true, false}, {{11, -0.375f, false}}},
        {"half to even", {2.5f, 0, false, false}, {{2, 0, false}}},
        {"half to even up", {3.5f, 0, false, false}, {{4, 0, false}}},
        {"zero in the middle",
         {105, 0, false, false},
         {{5, 0, false}, {0, -0.75f, false}, {1, -1.5f, false}}},
        {"blocked", {80, 0, true, true}, {{10, 0, false}}},
        {"a heal is not shown", {0, 40, false, false}, {}},
        {"negative", {-7, 0, false, false}, {}},
        {"not a number", {std::nanf(""), 0, false, false}, {}},
        {"too large saturates",
         {inf, 0, false, false},
         {{7, 0, false},
          {4, -0.75f, false},
          {6, -1.5f, false},
          {3, -2.25f, false},
          {8, -3, false},
          {4, -3.75f, false},
          {7, -4.5f, false},
          {4, -5.25f, false},
          {1, -6, false},
          {2, -6.75f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto got = Layout(c.Info);
        // Must stop the test on a mismatch, because the loop indexes Expected by the size of got.
        ASSERT_EQ(got.size(), c.Expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Index, c.Expected[i].Index) << "glyph " << i;
            EXPECT_NEAR(got[i].Offset, c.Expected[i].Offset, 1e-5) << "glyph " << i;
            EXPECT_EQ(got[i].Red, c.Expected[i].Red) << "glyph " << i;
        }
    }
}

TEST(TextDameLayoutTest, RoundingSaturatesAtTheIntRangeAndNotANumberIsZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    struct Case {
        double Value;
        int Rounded;
    };
    // 2147483646.5 lies halfway between two ints that both fit, so it goes to the even one and is
    // not clamped to the maximum.
    for (const Case c : {Case{inf, max}, Case{-inf, min}, Case{3e9, max}, Case{-3e9, min},
                         Case{2147483646.5, 2147483646}, Case{std::nan(""), 0}})
        EXPECT_EQ(RoundHalfToEven(c.Value), c.Rounded) << c.Value;
}

namespace {

class TextDameSystemTest : public BattleSystemFixture {};

}  // namespace

TEST_F(TextDameSystemTest, ANumberRisesOverItsOneSecondAndGoesAfterItsLastFrame) {
    StartBattle();
    Ecs::EntityCommandBuffer ecb(world);
    TextDameSystem::SpawnTextDame(ecb, {1, 1, 0}, DameInfo{7, 0, false, false});
    auto writer = ecb.AsParallelWriter();
    // The amount is 0, which alone would give no glyph; the block flag is what makes this one
    // visible.
    TextDameSystem::SpawnTextDame(writer, 0, {5, 5, 0}, DameInfo{0, 0, false, true});
    ecb.Playback();
    ASSERT_EQ(Count<TextDameSpawnComponent>(), 2);

    auto& system = Sys<TextDameSystem>();
    Run<TextDameSystem>(0.25f);
    // Bound once and read again after each later run, so the system has to refill the same lists.
    const auto& glyphs = system.FrameGlyphs();
    ASSERT_EQ(glyphs.Indices.size(), 2u);
    EXPECT_EQ(glyphs.Indices[0], 7);
    // The rise is 0.1 per second: 1.025 after the first quarter, 1.1 after the full second.
    EXPECT_FLOAT_EQ(glyphs.Matrices[0][3][1], 1 + 0.25f * 0.1f);
    EXPECT_FLOAT_EQ(glyphs.Matrices[0][0][0], 0.5f);  // the TextDame template's scale
    EXPECT_EQ(glyphs.Indices[1], TextDameSystem::GLYPH_BLOCK);

    // A step of 0.25 is exact in binary, so four steps land the timer on 0 without a remainder.
    Run<TextDameSystem>(0.25f);
    Run<TextDameSystem>(0.25f);
    Run<TextDameSystem>(0.25f);  // timer at 0: drawn one last time, at the full rise
    EXPECT_EQ(glyphs.Indices.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs.Matrices[0][3][1], 1.1f);
    EXPECT_EQ(Count<TextDameSpawnComponent>(), 0);
    // With no numbers left, this run still has to clear the lists, or the last frame's glyphs
    // would stay on screen.
    Run<TextDameSystem>(0.25f);
    EXPECT_TRUE(glyphs.Indices.empty());
}
