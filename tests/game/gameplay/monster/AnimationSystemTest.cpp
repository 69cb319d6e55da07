#include "game/gameplay/monster/AnimationSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/StateSystem.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using Vantor::Monster::AnimationComponent;
using Vantor::Monster::AnimationSystem;
using Vantor::Monster::MonsterData;
using Vantor::Monster::UVRect;

namespace {

// Frame times that are exact in binary, so the clock's boundaries are hit exactly.
MonsterData Animated() {
    MonsterData m;
    m.AnimationFrameDuration = 0.25f;
    m.AnimationIndexes = {{ActionState::Idle, 0}, {ActionState::Walk, 2}, {ActionState::Attack, 6}, {ActionState::Dead, 9}};
    m.AnimationCounts = {{ActionState::Idle, 2}, {ActionState::Walk, 4}, {ActionState::Attack, 3}, {ActionState::Dead, 2}};
    m.AnimationLoops = {{ActionState::Idle, true}, {ActionState::Walk, true}, {ActionState::Attack, false},
                        {ActionState::Dead, false}};
    for (int i = 0; i < 11; ++i) m.AnimationUVRects.push_back({0.0625f * float(i), 0.5f, 0.0625f, 0.5f});
    m.AnimationScale = 2.0f;
    m.AnimationTexture2D = "animation_test_a";
    return m;
}

StatusComponent Speeds(float move, float attack) {
    StatusComponent s;
    s.CurrentStatus.MoveSpeed = move;
    s.CurrentStatus.AttackSpeed = attack;
    s.CurrentStatus.Hp = 1;
    return s;
}

// One update of a visible creature as the system runs it: the clock, then the parameters on a state change.
// Returns the frame shown by that update.
int Update(AnimationComponent& a, const MonsterData& data, const StatusComponent& status, ActionState now, float dt,
           bool visible = true) {
    AnimationSystem::Tick(a, visible, now, dt);
    const int shown = a.CurrentFrame;
    if (visible && a.HasStateChanged) AnimationSystem::LoadState(a, data, status);
    return shown;
}

}  // namespace

TEST(AnimationClock, ALoopingWalkRunsAtTheFrameTimeOverTheMoveSpeed) {
    const MonsterData data = Animated();
    AnimationComponent a;
    a.State = ActionState::Walk;
    std::vector<int> frames;
    for (int i = 0; i < 11; ++i) frames.push_back(Update(a, data, Speeds(2, 1), ActionState::Walk, 0.0625f));
    // 0.25 s / speed 2 = 0.125 s a frame, two updates each; the first update only loads the parameters.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(a.FrameDuration, 0.125f);
    EXPECT_TRUE(a.IsLoop);
}

TEST(AnimationClock, AOneShotHoldsItsLastFrameAndSwitchesStateOnlyWhenAFrameRunsOut) {
    const MonsterData data = Animated();
    AnimationComponent a;
    a.State = ActionState::Attack;
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) frames.push_back(Update(a, data, Speeds(1, 1), ActionState::Attack, 0.25f));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 2, 2}));

    // The state changes in the middle of a frame: the frame runs out first, then frame 0 of the new state,
    // still for the old state's frame time; the new parameters load in that update.
    a.FrameTimer = 0.125f;
    EXPECT_EQ(Update(a, data, Speeds(1, 1), ActionState::Dead, 0.0625f), 2);
    EXPECT_EQ(a.State, ActionState::Attack);
    EXPECT_EQ(Update(a, data, Speeds(1, 1), ActionState::Dead, 0.0625f), 0);
    EXPECT_EQ(a.State, ActionState::Dead);
    EXPECT_FLOAT_EQ(a.FrameTimer, 0.25f);
    EXPECT_FALSE(a.HasStateChanged);
    EXPECT_EQ(a.FrameCount, 2);
    EXPECT_FALSE(a.IsLoop);
}

TEST(AnimationClock, AnOffScreenCreatureIsFrozenAndANewOneShowsIdleFrameZeroFirst) {
    const MonsterData data = Animated();
    AnimationComponent a;  // as spawned
    for (int i = 0; i < 5; ++i) Update(a, data, Speeds(1, 1), ActionState::Dead, 0.25f, false);
    EXPECT_EQ(a.State, ActionState::Idle);
    EXPECT_EQ(a.CurrentFrame, 0);
    EXPECT_FLOAT_EQ(a.FrameTimer, 0.0f);
    EXPECT_TRUE(a.HasStateChanged);

    // First visible update: Idle frame 0 and its parameters; the dying starts at the next frame tick.
    EXPECT_EQ(Update(a, data, Speeds(1, 1), ActionState::Dead, 0.25f), 0);
    EXPECT_EQ(a.State, ActionState::Idle);
    EXPECT_EQ(a.FrameCount, 2);
    EXPECT_EQ(Update(a, data, Speeds(1, 1), ActionState::Dead, 0.25f), 0);
    EXPECT_EQ(a.State, ActionState::Dead);
}

TEST(AnimationClock, FrameTimesByStateAndSpeed) {
    struct Case {
        ActionState State;
        float Move, Attack, Expected;
    };
    const Case cases[] = {
        {ActionState::Idle, 4, 4, 0.25f},    {ActionState::Dead, 4, 4, 0.25f},  // never sped up
        {ActionState::Walk, 4, 1, 0.0625f},  {ActionState::Walk, 0.5f, 9, 0.5f},
        {ActionState::Attack, 9, 2, 0.125f},
        // A creature stopped to a speed of 0 keeps the plain frame time instead of a frame without end.
        {ActionState::Walk, 0, 1, 0.25f},    {ActionState::Attack, 1, 0, 0.25f},
    };
    const MonsterData data = Animated();
    for (const Case& c : cases) {
        AnimationComponent a;
        a.State = c.State;
        AnimationSystem::LoadState(a, data, Speeds(c.Move, c.Attack));
        EXPECT_FLOAT_EQ(a.FrameDuration, c.Expected) << Name(c.State) << " " << c.Move << " " << c.Attack;
    }
    // The death timer is one pass of the Dead frames at the plain frame time.
    EXPECT_FLOAT_EQ(data.GetDurationAnimation(ActionState::Dead), 0.5f);
}

namespace {

class AnimationSystemTest : public BattleSystemFixture {
protected:
    void SetUp() override {
        monsters->MonstersData[0] = Animated();
        monsters->MonstersData[1] = Animated();
        monsters->MonstersData[1].AnimationTexture2D = "animation_test_b";
        StartBattle();
    }
    Ecs::Entity Animal(int kind, Ecs::float3 p, bool visible) {
        Ecs::Entity e = Creature(p, 10);
        world.GetComponent<MonsterIndexComponent>(e).MonsterIndex = kind;
        world.GetComponent<Ecs::LocalTransform>(e).Scale = 0.5f;
        world.AddComponent(e, AnimationComponent{});
        world.AddComponent(e, RendererComponent{visible, true});
        return e;
    }
    int Instances(int batch) { return int(Sys<AnimationSystem>().Batches()[size_t(batch)].Matrices.size()); }
};

}  // namespace

TEST_F(AnimationSystemTest, VisibleCreaturesAreDrawnOneInstancedDrawPerKindWithTheirFrameCells) {
    Ecs::Entity a = Animal(0, {1, 2, 0}, true);
    Animal(0, {-1, 0, 0}, true);
    Ecs::Entity hidden = Animal(1, {0, 3, 0}, false);
    world.GetComponent<ActionStateComponent>(a).State = ActionState::Walk;
    Run<AnimationSystem>(0.25f);  // Idle parameters load
    Run<AnimationSystem>(0.25f);  // a: frame ends, Walk frame 0; the other: Idle frame 1

    auto renderer = Engine::Renderer::Create(Engine::RendererKind::Recording);
    renderer->BeginFrame(100, 100, Engine::Color{0, 0, 0, 1});
    Sys<AnimationSystem>().Render(*renderer, 1);
    renderer->EndFrame();
    const auto& list = renderer->Draws();
    ASSERT_EQ(list.Commands().size(), 1u);  // the hidden kind gives no draw
    const auto& draw = list.Commands()[0];
    EXPECT_EQ(draw.Kind, Engine::DrawKind::Instanced);
    EXPECT_EQ(draw.Material->Shader(), "Custom/AtlasUVRect");
    ASSERT_EQ(draw.InstanceCount, 2u);
    const auto rects = list.FindVectors(draw, "_UVRect");
    ASSERT_EQ(rects.size(), 2u);
    const UVRect walk0 = Animated().AnimationUVRects[2], idle1 = Animated().AnimationUVRects[1];
    EXPECT_EQ(rects[0], glm::vec4(walk0.OffsetX, walk0.OffsetY, walk0.ScaleX, walk0.ScaleY));
    EXPECT_EQ(rects[1], glm::vec4(idle1.OffsetX, idle1.OffsetY, idle1.ScaleX, idle1.ScaleY));
    for (const glm::vec4& tint : list.FindVectors(draw, "_ColorTint")) EXPECT_EQ(tint, glm::vec4(1.0f));
    // Placed at the creature, scaled by its scale times the kind's animation scale.
    const glm::mat4 m = list.Matrices(draw)[0];
    EXPECT_EQ(glm::vec3(m[3]), glm::vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(m[0][0], 1.0f);

    world.GetComponent<RendererComponent>(hidden).InCamera = true;
    Run<AnimationSystem>(0.25f);
    renderer->BeginFrame(100, 100, Engine::Color{0, 0, 0, 1});
    Sys<AnimationSystem>().Render(*renderer, 1);
    renderer->EndFrame();
    EXPECT_EQ(renderer->Draws().Commands().size(), 2u);
}

TEST_F(AnimationSystemTest, KindsOfOneAtlasShareADrawAndAKindWithoutDataIsLeftOutOnce) {
    monsters->MonstersData[1].AnimationTexture2D = "animation_test_a";
    Animal(0, {0, 0, 0}, true);
    Animal(1, {0, 1, 0}, true);
    Animal(7, {0, 2, 0}, true);
    Animal(7, {0, 3, 0}, true);
    Run<AnimationSystem>(0.1f);
    Run<AnimationSystem>(0.1f);
    int drawn = 0;
    for (const auto& batch : Sys<AnimationSystem>().Batches())
        if (!batch.Matrices.empty()) {
            ++drawn;
            EXPECT_EQ(batch.Matrices.size(), 2u);
        }
    EXPECT_EQ(drawn, 1);
    int warnings = 0;
    for (const auto& entry : log.Entries()) warnings += entry.Message.find("monster index 7 has no data") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
