/*
 * Checks the life of a pickup: it is placed near the hero's scene node, pulled in when close,
 * collected on a later update, and its contents are applied to the hero's status and effects. A
 * pickup entity carries just an index into the pickup table, so the table has to be filled before
 * anything is collected. The arrow that points to off-screen pickups is tested as a plain
 * calculation on positions and a camera. The last test runs a full match to see how a stage copes
 * with a pickup id that the table lacks.
 */
#include "game/gameplay/pickup/PickupSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/pickup/PickupComponent.h"
#include "game/gameplay/pickup/PickupController.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using namespace Vantor::Pickup;

namespace {

// Log lines holding `text`.
int LinesWith(const Engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& entry : log.Entries()) n += entry.Message.find(text) != std::string::npos;
    return n;
}

// With percent set, the value is a fraction of the maximum, so 0.5 means 50 %. Otherwise it is a
// number of health points.
IPickup Heal(float value, bool percent) { return {PickupHeal{value, percent}}; }
// The effect is built from JSON, so these tests also cover how its fields are read. Type 105 has
// to come out as AdjustMoveSpeed.
IPickup Effect(float duration, float value) {
    return {PickUpEffect{Engine::Json::Value{{"Duration", duration}, {"Value", value}, {"TypeEffect", 105}, {"IsPercent", true}}}};
}

class PickupSystemTest : public BattleSystemFixture {
protected:
    Ecs::Entity hero;

    void SetUp() override {
        // The order matters: tests refer to these entries by index, 0 for the heal with its speed
        // effect and 1 for the skill choice.
        pickups->PickupDatas = {PickupData{"heal", TypePrefab::PickupHeal, {Heal(0.5f, true), Effect(4, 0.25f)}},
                                PickupData{"skill", TypePrefab::PickupHeal, {IPickup{PickupSkill{2}}}}};
        StartBattle();
        hero = world.CreateEntityWith(PlayerTagComponent{}, Ecs::LocalTransform{{1, 2, 0}, Ecs::Math::Identity(), 1.0f},
                                      StatusComponent{});
        // The hero starts with an effect of its own, so a test can tell appending to the buffer
        // from overwriting it.
        world.AddBuffer<EffectBuffer>(hero).Add(EffectBuffer{1.0f, 1.0f, TypeEffect::Stun});
        Status().MaxStatus.Hp = 100;
        Status().CurrentStatus.Hp = 80;
    }
    // Fetched from the world at each call, so a check after an update reads the current value. The
    // local copy named old further down is a snapshot for comparison.
    StatusComponent& Status() { return world.GetComponent<StatusComponent>(hero); }
    Ecs::float3 HeroAt() { return world.GetComponent<Ecs::LocalTransform>(hero).Position; }
    Ecs::Entity PickupAt(int index, Ecs::float3 p) {
        return world.CreateEntityWith(PickupComponent{index}, Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f},
                                      RendererComponent::Default());
    }
};

}  // namespace

TEST_F(PickupSystemTest, EachKindOfContentGivesItsExactResultInListOrder) {
    // Heal 50 % at 80 of 100 ends at the maximum, and the effect lands behind what the hero had.
    const int before = world.GetBuffer<EffectBuffer>(hero).Length();
    // Half of the maximum is 50, and 80 + 50 = 130 is cut to 100.
    PickupSystem::Apply(world, hero, Status(), pickups->PickupDatas[0]);
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Hp, 100.0f);
    auto effects = world.GetBuffer<EffectBuffer>(hero);
    ASSERT_EQ(effects.Length(), before + 1);
    EXPECT_FLOAT_EQ(effects[before].Duration, 4.0f);
    EXPECT_FLOAT_EQ(effects[before].Value, 0.25f);
    EXPECT_EQ(effects[before].TypeEffect, TypeEffect::AdjustMoveSpeed);
    EXPECT_TRUE(effects[before].IsPercent);

    // A flat heal; a property raises the current stats only.
    Status().CurrentStatus.Hp = 50;
    const StatusComponent old = Status();
    Inventory::Data::Property damage;
    damage.Id = Inventory::Enums::PropertyId::Damage;
    // The property value is text and is parsed when applied, so "7" adds 7 to the current damage.
    damage.Value = "7";
    PickupSystem::Apply(world, hero, Status(), PickupData{"x", TypePrefab::PickupHeal, {Heal(15, false), {PickupProperty{damage}}}});
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Hp, 65.0f);
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Damage, old.CurrentStatus.Damage + 7.0f);
    EXPECT_FLOAT_EQ(Status().MaxStatus.Damage, old.MaxStatus.Damage);
    EXPECT_FLOAT_EQ(Status().BaseStatus.Damage, old.BaseStatus.Damage);

    // The skill choice opens once per unit (here, without the panel, each opening is reported).
    PickupSystem::Apply(world, hero, Status(), pickups->PickupDatas[1]);
    // The entry holds PickupSkill{2}, so two openings are expected, and each leaves one line in
    // the log.
    EXPECT_EQ(LinesWith(log, "No level-up skill choice in this scene"), 2);
}

TEST_F(PickupSystemTest, ANearPickupFliesToTheHeroAndIsCollectedAFarOneStaysPut) {
    const Ecs::float3 h = HeroAt();
    Ecs::Entity near = PickupAt(0, h + Ecs::float3(0.5f, 0, 0));
    Ecs::Entity far = PickupAt(0, h + Ecs::float3(0, 2, 0));
    Run<PickupSystem>(0.1f);  // 3 units/s: 0.3 nearer
    EXPECT_NEAR(glm::distance(world.GetComponent<Ecs::LocalTransform>(near).Position, h), 0.2f, 1e-5f);
    // At 3 units/s this step could cover 1.5 units with just 0.2 left, so the move has to stop at
    // the hero.
    Run<PickupSystem>(0.5f);  // a long frame lands it on the hero, not past it
    EXPECT_NEAR(glm::distance(world.GetComponent<Ecs::LocalTransform>(near).Position, h), 0.0f, 1e-5f);
    // Arriving and being collected are separate updates: health is still 80 here, and the next run
    // destroys the pickup and heals to the cap of 100.
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Hp, 80.0f);
    Run<PickupSystem>(0.1f);
    EXPECT_FALSE(world.Exists(near));
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Hp, 100.0f);
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(far).Position, h + Ecs::float3(0, 2, 0));
}

TEST_F(PickupSystemTest, WithoutExactlyOneHeroPickupsNeitherMoveNorAreCollected) {
    const Ecs::float3 h = HeroAt();
    // Placed right on the hero, so it would be collected if the system picked a hero at all.
    Ecs::Entity p = PickupAt(0, h);
    // A bare tag is enough to make the hero count two. Destroying both entities afterwards covers
    // the count of zero.
    Ecs::Entity second = world.CreateEntityWith(PlayerTagComponent{});
    Run<PickupSystem>(0.1f);
    EXPECT_TRUE(world.Exists(p));
    world.DestroyEntity(second);
    world.DestroyEntity(hero);
    Run<PickupSystem>(0.1f);
    EXPECT_TRUE(world.Exists(p));
}

TEST_F(PickupSystemTest, PickupsAppearWithinFiveUnitsOfTheHeroInItsPlane) {
    Engine::Node* heroNode = GamePlayController::PlayerTransform();
    ASSERT_NE(heroNode, nullptr);
    // The node is moved away from the hero entity at (1, 2, 0), so the distances below show that
    // spawning is centred on the scene node and not on the entity.
    heroNode->SetWorldPosition({3, -4, 0});
    float farthest = 0;
    for (int i = 0; i < 200; ++i) PickupSystem::SpawnPickup(0, TypePrefab::PickupHeal);
    world.Query().All<PickupComponent>().Build().ForEach<const Ecs::LocalTransform, const RendererComponent>(
        [&](const Ecs::LocalTransform& t, const RendererComponent& r) {
            const float d = glm::distance(t.Position, Ecs::float3(3, -4, 0));
            EXPECT_LE(d, 5.0f + 1e-4f);
            EXPECT_EQ(t.Position.z, 0.0f);
            EXPECT_FLOAT_EQ(t.Scale, 1.0f);  // the template's
            EXPECT_FALSE(r.InCamera);
            farthest = std::max(farthest, d);
        });
    EXPECT_EQ(Count<PickupComponent>(), 200);
    // Guards against pickups bunching near the hero. If the radius were drawn evenly up to 5, the
    // chance that 200 draws all stay within 4.5 is 0.9 to the power 200, below one in a billion.
    EXPECT_GT(farthest, 4.5f);
    // Without its template nothing is placed.
    PickupSystem::SpawnPickup(1, TypePrefab::PickupSkill);
    EXPECT_EQ(Count<PickupComponent>(), 200);
}

TEST(PickupArrowTest, PointsAtTheNearestPickupOffScreenAndHidesWhileOneIsOnScreen) {
    Engine::OrthographicCamera camera;  // 5 high each way, square: x and y from -5 to 5
    camera.Size = 5;
    camera.Aspect = 1;
    camera.Position = {0, 0, -10};
    const glm::vec2 screen{500, 500};
    const glm::vec3 hero{0, 0, 0};

    EXPECT_FALSE(PickupController::PlaceArrow({}, hero, camera, screen));
    // The farther pickup is listed first, so taking the first entry instead of the nearest would
    // point up and fail.
    const std::vector<glm::vec3> offScreen = {{0, 20, 0}, {8, 0, 0}};
    auto arrow = PickupController::PlaceArrow(offScreen, hero, camera, screen);
    ASSERT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->RotationZ, -90.0f);                // to the right; the art points up
    // The view is 10 units over 500 pixels, so 8 units right of the centre would be 250 + 400 =
    // 650. It is held at 500 - 100 = 400.
    EXPECT_EQ(arrow->ScreenPoint, glm::vec2(400, 250));       // held 100 pixels inside the edge
    arrow = PickupController::PlaceArrow(std::vector<glm::vec3>{{0, 20, 0}}, hero, camera, screen);
    ASSERT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->RotationZ, 0.0f);
    // Screen y counts down from the top, so a pickup above the hero puts the arrow at y 100, not
    // 400.
    EXPECT_EQ(arrow->ScreenPoint, glm::vec2(250, 100));

    // One on screen (the edge counts) hides it, whatever the others.
    for (glm::vec3 onScreen : {glm::vec3(1, 1, 0), glm::vec3(5, -5, 0)}) {
        const std::vector<glm::vec3> mixed = {{0, 20, 0}, onScreen, {8, 0, 0}};
        EXPECT_FALSE(PickupController::PlaceArrow(mixed, hero, camera, screen));
    }
}

namespace {
// A suite of its own, because this test needs the full match scene and GoogleTest wants one
// fixture class per suite.
class PickupStageTest : public MatchFixture {};
}  // namespace

TEST_F(PickupStageTest, AStagePickupTheTableLacksIsNotPlacedAndReportedOnce) {
    auto map = MakeMap(std::vector<float>(4, 1.0f));
    map.StagePerPickup = 1;
    map.PickupsData = {"missing"};
    maps->MapDatas = {map};
    BuildScene();
    StartMatch();
    // A monster that never dies keeps the live count above zero, so the match isn't won while the
    // stages run.
    GamePlayController::AdjustQuantityMonsters(1);
    // 2.5 s before the first stage plus four stages of 1 s each.
    Seconds(2.5f + 4);
    EXPECT_EQ(StagesOf("Stage 3:").size(), 1u);  // stages 1 to 3 asked for it
    EXPECT_EQ(LinesWith(log, "\"missing\" is not in the pickup table"), 1);
    EXPECT_EQ(world.Query().All<PickupComponent>().Build().Count(), 0);
}
