// The hero: its entity and stats, experience and level-ups, the attack loop's aim, cadence and side shots,
// joystick movement, and the death.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cmath>

#include "ecs/Transform.h"
#include "engine/input/Input.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/gameplay/BattleCamera.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/player/PlayerAttackController.h"
#include "game/gameplay/player/PlayerMovementController.h"
#include "game/gameplay/projectile/ProjectileComponent.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/UIRuneController.h"
#include "tests/game/gameplay/MatchFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using Vantor::Player::HeroView;
using Vantor::Player::PlayerAttackController;
using Vantor::Player::PlayerData;
using Vantor::Player::PlayerDataController;
using Vantor::Player::PlayerMovementController;

namespace {

class HeroTest : public MatchFixture {
protected:
    // Shared with the controller through SetData in Build. A test can read the growth curve from
    // it without building a scene.
    std::shared_ptr<PlayerData> heroData = std::make_shared<PlayerData>();
    // These four pointers stay null until Build runs. They point at behaviours on scene nodes and
    // are not deleted here.
    PlayerDataController* hero = nullptr;
    PlayerMovementController* movement = nullptr;
    HeroView* view = nullptr;
    BattleCamera* camera = nullptr;

    // The numbers keep the expected values round: a level adds 10 x 0.1 = 1 damage and 100 x 0.5 =
    // 50 health, two attacks a second mean one every 0.5 s, and range 4 gives a camera size of 4 x
    // 1.5 = 6.
    HeroTest() {
        heroData->Status.Hp = 100;
        heroData->Status.Damage = 10;
        heroData->Status.AttackSpeed = 2;
        heroData->Status.Range = 4;
        heroData->Status.MoveSpeed = 3;
        heroData->StatusPercentIncreaseEachLevel.Damage = 0.1f;
        heroData->StatusPercentIncreaseEachLevel.Hp = 0.5f;
    }
    // The managers with the Empty and Arrow templates, and a hero with its controllers.
    void Build() {
        GamePlaySystemGroup::Of(world);  // targeting and projectiles run
        BuildScene();
        runtime->Instantiate("Arrow", [&](Engine::Node& n) {
            auto* arrow = n.AddBehaviour<PrefabAuthoring>();
            arrow->TypePrefab = TypePrefab::Arrow;
            arrow->Prefab.Scale = 0.25f;
        });
        // The hero node and its data controller are looked up rather than created here, so
        // BuildScene has to run before this line.
        Engine::Node* node = runtime->Find("Hero");
        hero = node->GetBehaviour<PlayerDataController>();
        hero->SetData(heroData);
        view = node->AddBehaviour<HeroView>();
        hero->SetView(view);
        camera = runtime->CreateNode("Camera", node)->AddBehaviour<BattleCamera>();
        hero->SetCamera(camera);
        movement = node->AddBehaviour<PlayerMovementController>();
        movement->SetPlayerDataController(hero);
        node->AddBehaviour<PlayerAttackController>()->SetPlayerDataController(hero);
    }
    // Counts projectile entities in the whole world, whoever owns them. A spent arrow is destroyed
    // and so drops out of the count.
    int Arrows() { return world.Query().All<Vantor::Projectile::ProjectileComponent>().Build().Count(); }
    // Returns a reference into the world, so a test changes the running hero by writing through
    // it. PlayerEntity is null until the scene has played, so call Play first; the tests fetch the
    // reference anew for each use.
    StatusComponent& Live() { return world.GetComponent<StatusComponent>(hero->PlayerEntity); }
    // A monster that stands where it is put (no movement tag), for the hero to aim at.
    Ecs::Entity Dummy(Ecs::float3 p) {
        // At the hero's 10 damage an arrow, 1000 health takes 100 hits, so the dummy outlives the
        // test and its lost health can serve as a hit counter.
        StatusComponent s;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1000;
        s.CurrentStatus.Size = 0.01f;
        Ecs::Entity e = world.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, s,
                                               MonsterTagComponent{}, TargetComponent{});
        // The target position is written once by hand. That is enough because the dummy does not
        // move; a moving target would need it refreshed.
        world.AddComponent(e, TargetableComponent{p, e});
        return e;
    }
};

}  // namespace

TEST_F(HeroTest, TheEntityMirrorsTheHeroAndTheCameraFramesTheSpawnEdges) {
    Build();
    Play(0.5f);
    ASSERT_FALSE(hero->PlayerEntity.IsNull());
    EXPECT_TRUE(world.HasComponent<PlayerTagComponent>(hero->PlayerEntity));
    EXPECT_EQ(hero->CurrentStatusInfo().Hp, 100.0f);
    // The node is moved directly, without input, so the next check shows that the entity's target
    // position follows the node while the match plays.
    runtime->Find("Hero")->LocalPosition = {2, 3, 0};
    Play(0.2f);
    EXPECT_EQ(world.GetComponent<TargetableComponent>(hero->PlayerEntity).TargetPosition,
              Ecs::float3(2, 3, 0));
    EXPECT_EQ(world.GetComponent<TargetableComponent>(hero->PlayerEntity).TargetEntity, hero->PlayerEntity);
    EXPECT_EQ(camera->Camera.Size, 6.0f);  // Range 4 x 1.5
    const auto min = Vantor::Monster::MonsterSpawnerSystem::PositionScreenMin;
    const auto max = Vantor::Monster::MonsterSpawnerSystem::PositionScreenMax;
    // The camera sits on the hero at y = 3 with a half height of 6, so the vertical spawn edges
    // are -3 and 9. The horizontal ones are not checked.
    EXPECT_FLOAT_EQ(min.y, 3.0f - 6.0f);
    EXPECT_FLOAT_EQ(max.y, 3.0f + 6.0f);
    // Range 1 would give 1 x 1.5 = 1.5, which is under the floor of 3.
    Live().CurrentStatus.Range = 1;
    Play(0.2f);
    EXPECT_EQ(camera->Camera.Size, 3.0f);  // never below 3
}

TEST_F(HeroTest, ExperienceLevelsUpAlongTheCurveAddingGrowthEachTime) {
    // The curve needs no scene, so it is checked before Build. The argument is the level being
    // left: 40 points lead from level 0 to 1, 41 from 1 to 2 and 43 from 2 to 3, and the awards
    // further down rely on these three values.
    EXPECT_EQ(heroData->GetExpUpgradeLevel(0), 40);
    EXPECT_EQ(heroData->GetExpUpgradeLevel(1), 41);
    EXPECT_EQ(heroData->GetExpUpgradeLevel(2), 43);
    EXPECT_EQ(heroData->GetExpUpgradeLevel(5), 50);
    EXPECT_EQ(heroData->GetExpUpgradeLevel(10), 65);
    Build();
    Play(0.5f);
    Live().CurrentStatus.Hp = 60;  // hurt since the last mirror: the growth adds to it
    // One point short of the 40 that level 0 needs, so nothing may happen yet.
    hero->AdjustExp(39);
    EXPECT_EQ(hero->Level, 0);
    hero->AdjustExp(1);
    EXPECT_EQ(hero->Level, 1);
    EXPECT_EQ(hero->Exp, 0);
    // These 84 points pay exactly for levels 1 and 2, so a single call has to keep levelling until
    // the remainder no longer covers the next step, here 0.
    hero->AdjustExp(41 + 43);  // two levels at once
    EXPECT_EQ(hero->Level, 3);
    EXPECT_EQ(hero->Exp, 0);
    // Growth is linear, not compounded: three levels give 10 + 3 = 13 damage, where compounding
    // would give 13.31. In the same way maximum health becomes 250, not 337.5.
    EXPECT_NEAR(Live().CurrentStatus.Damage, 10 + 3 * 1.0f, 1e-5);
    EXPECT_NEAR(Live().MaxStatus.Hp, 100 + 3 * 50.0f, 1e-4);
    // Current health rises by the same 150 as the maximum, from 60 to 210, so the 40 points lost
    // earlier stay lost and a level-up is not a full heal.
    EXPECT_NEAR(Live().CurrentStatus.Hp, 60 + 3 * 50.0f, 1e-4);
    EXPECT_EQ(Live().BaseStatus.Damage, 10.0f);
    // This scene has no level-up screen: each level gained asks for the choice once, and is told so.
    int choices = 0;
    // The comparison adds 1 for a matching log line and 0 otherwise. It needs the exact text, so
    // rewording the message breaks this count.
    for (const auto& l : lines) choices += l.Text == "No level-up skill choice in this scene";
    EXPECT_EQ(choices, 3);
}

TEST_F(HeroTest, TheHeroShootsOnItsCadenceOnlyAtTargetsInRange) {
    // Aim: out of range, at the origin (no target) or on the hero itself gives no direction.
    EXPECT_EQ(PlayerAttackController::AimDirection({0, 0, 0}, {3, 4, 0}, 5), glm::vec3(0.6f, 0.8f, 0));
    // The target is 5 away (a 3-4-5 triangle): range 5 just includes it, and 4.99 just misses it.
    EXPECT_EQ(PlayerAttackController::AimDirection({0, 0, 0}, {3, 4, 0}, 4.99f), glm::vec3(0));
    // This target is 1 away and well within range, so the zero result comes purely from its lying
    // at the origin.
    EXPECT_EQ(PlayerAttackController::AimDirection({1, 0, 0}, {0, 0, 0}, 5), glm::vec3(0));
    // With both points equal the offset has no length and cannot be normalised, so a zero vector
    // has to come back instead of NaN.
    EXPECT_EQ(PlayerAttackController::AimDirection({1, 1, 0}, {1, 1, 0}, 5), glm::vec3(0));

    Build();
    Play(0.5f);
    EXPECT_EQ(Arrows(), 0);  // nothing to shoot at
    // Ten units away against a range of 4: the hero has a target in the world but must hold its
    // fire.
    Ecs::Entity far = Dummy({10, 0, 0});
    Play(1.0f);
    EXPECT_EQ(Arrows(), 0);
    // The far dummy goes before the near one comes, so the shots counted below can have just one
    // target, 3 units away.
    world.DestroyEntity(far);
    Ecs::Entity dummy = Dummy({-3, 0, 0});
    // Arrows shot so far: those that landed (10 damage each) and those in flight.
    auto shots = [&] {
        return static_cast<int>(std::lround(
                   (1000.0f - world.GetComponent<StatusComponent>(dummy).CurrentStatus.Hp) / 10.0f)) +
               Arrows();
    };
    Play(2.0f);
    const int inTwoSeconds = shots();
    EXPECT_GE(inTwoSeconds, 4);  // AttackSpeed 2: every 0.5 s
    // Two seconds hold four waits of 0.5 s; a fifth shot fits when one falls at the very start of
    // the window.
    EXPECT_LE(inTwoSeconds, 5);
    EXPECT_FALSE(view->IsFacingRight());   // turned toward the target on the left
    Live().CurrentStatus.AttackSpeed = 0;  // the next wait never ends
    // A wait begun at the old speed may still run out and release one more arrow, so the baseline
    // is taken a second later.
    Play(1.0f);
    const int stopped = shots();
    Play(2.0f);
    // An arrow that lands in these two seconds moves from the in-flight part of the sum to the
    // landed part, so the total changes only if a new one is shot.
    EXPECT_EQ(shots(), stopped);
}

TEST_F(HeroTest, SideShotsFanOutTwentyDegreesAtATime) {
    std::vector<float> angles;
    // Angles come back in radians around the given one, alternating minus and plus and widening by
    // 20 degrees after each pair. The middle direction itself is not in the list, and an odd count
    // leaves the last angle without a partner.
    PlayerAttackController::SideShotAngles(0.0f, 3, angles);
    ASSERT_EQ(angles.size(), 3u);
    const float degree = 3.14159265f / 180.0f;
    EXPECT_NEAR(angles[0], -20 * degree, 1e-6);
    EXPECT_NEAR(angles[1], 20 * degree, 1e-6);
    EXPECT_NEAR(angles[2], -40 * degree, 1e-6);
    // The vector still holds three angles from the call above, so this also proves that old
    // contents are dropped.
    PlayerAttackController::SideShotAngles(1.0f, 0, angles);
    EXPECT_TRUE(angles.empty());
}

TEST_F(HeroTest, TheStickMovesTheHeroUnlessRootedAndTheDeathRunsOnce) {
    Build();
    Play(0.5f);
    Engine::Node* node = runtime->Find("Hero");
    Engine::Input::FeedKey(SDLK_d, true);
    Play(1.0f);
    // One second at MoveSpeed 3 covers 3 units; the tolerance of 0.31 allows for about a tenth of
    // a second of movement.
    EXPECT_NEAR(node->LocalPosition.x, 3.0f, 0.31f);
    EXPECT_EQ(view->CurrentPose(), HeroView::Pose::Run);
    // D is released before the left key goes down, otherwise both directions would be held at
    // once.
    Engine::Input::FeedKey(SDLK_d, false);
    Engine::Input::FeedKey(SDLK_LEFT, true);
    // Rooted by a Root effect: the effect system keeps IsRoot set while the entry lasts.
    world.GetBuffer<EffectBuffer>(hero->PlayerEntity).Add(EffectBuffer{10.0f, 0.0f, TypeEffect::Root});
    // The root needs time to take hold after the entry is added, so the reference position is read
    // after this half second and not before it.
    Play(0.5f);
    const float rootedAt = node->LocalPosition.x;
    Play(0.5f);
    EXPECT_EQ(node->LocalPosition.x, rootedAt);  // rooted: turns but stays
    EXPECT_FALSE(view->IsFacingRight());
    Engine::Input::FeedKey(SDLK_LEFT, false);
    world.GetBuffer<EffectBuffer>(hero->PlayerEntity).Clear();

    Live().CurrentStatus.Hp = 0;
    Play(0.5f);
    EXPECT_TRUE(hero->IsDying());
    // The death stops game time, so whatever follows it cannot be timed by the scaled clock.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(view->CurrentPose(), HeroView::Pose::Dead);
    // Half a second into the death the panel must still be closed; it has to open within the next
    // 1.5 s.
    EXPECT_FALSE(EndPanel().IsOpen());
    Play(1.5f);  // real time
    EXPECT_TRUE(EndPanel().IsOpen());
    EXPECT_FALSE(EndPanel().IsWin());
    // Health is still 0 during these two seconds, so a death that could start again would show up
    // as a second opening or a second log line.
    Play(2.0f);
    EXPECT_EQ(EndPanel().OpenCount(), 1);
    EXPECT_EQ(TimesOf("The hero died").size(), 1u);
}

TEST_F(HeroTest, NoDeathOnceTheMatchHasEnded) {
    Build();
    Play(0.5f);
    // Opening the panel with true records a win. The fatal health below must neither start the
    // death nor turn that win into a loss.
    EndGame::UIEndGameController::OpenPanel(true);
    Live().CurrentStatus.Hp = 0;
    Play(2.0f);
    EXPECT_FALSE(hero->IsDying());
    EXPECT_TRUE(EndPanel().IsWin());
    EXPECT_EQ(EndPanel().OpenCount(), 1);
}

TEST_F(HeroTest, TheEquippedItemsTotalsJoinTheHerosStatsAtMatchStart) {
    using Inventory::Data::Property;
    using Inventory::Enums::PropertyId;
    using Vantor::Equipment::UIEquipmentController;
    // Flat damage, and health both flat and as a percentage: the percentage applies to the sum.
    UIEquipmentController::EquipmentProperties = UIEquipmentController::SumProperties(
        {{Property(PropertyId::Damage, "5"), Property(PropertyId::HealthMax, "20")},
         {Property(PropertyId::HealthMax, "50%"), Property(PropertyId::Damage, "3")}});
    Build();
    Play(0.2f);
    // The totals are static and would leak into later tests. They are cleared before the
    // assertions, so a failing one cannot skip the cleanup.
    UIEquipmentController::EquipmentProperties.clear();
    ASSERT_FALSE(hero->PlayerEntity.IsNull());
    // 10 + 5 + 3 = 18 damage, and (100 + 20) x 1.5 = 180 health. Current health starts at the
    // raised maximum.
    EXPECT_FLOAT_EQ(hero->BaseStatusInfo().Damage, 18.0f);
    EXPECT_FLOAT_EQ(hero->MaxStatusInfo().Hp, 180.0f);
    EXPECT_FLOAT_EQ(hero->CurrentStatusInfo().Hp, 180.0f);
}

TEST_F(HeroTest, TheEquippedRunesTotalsJoinTheEquipmentsInTheHerosStats) {
    using Inventory::Data::Property;
    using Inventory::Enums::PropertyId;
    using Vantor::Equipment::UIEquipmentController;
    using Vantor::Rune::RuneDataSO;
    using Vantor::Rune::UIRuneController;
    // The rune data is static, so anything loaded earlier is dropped before this test's own table
    // goes in.
    RuneDataSO::ResetForTests();
    RuneDataSO::Init(RuneDataSO::FromText(R"({
      "LevelChangedMaxRuneSlots": [{"Key": 1, "Value": 3}],
      "BgRuneRaritySprites": {"Common": "slot_Common"}, "IconRarityColors": {"Common": [1, 1, 1, 1]},
      "RuneDatas": [
        {"ID": "might", "TypeRune": 0, "Info": {"Properties": [{"Id": 1, "Value": "4"}, {"Id": 15, "Value": "50%"}]}},
        {"ID": "storm", "TypeRune": 1, "Info": {"Skills": {"SkillFireOrb": 1}}}]})"));
    ASSERT_TRUE(RuneDataSO::Instance());
    UIEquipmentController::EquipmentProperties = {Property(PropertyId::Damage, "5"), Property(PropertyId::HealthMax, "20")};
    UIRuneController::EquipmentRunes = {Vantor::Rune::Rune("might", 0), Vantor::Rune::Rune("storm", 0),
                                        Vantor::Rune::Rune("might", 0)};
    // The rune totals are worked out from the equipped list by this call, so it comes after the
    // list is filled and before the hero is built.
    UIRuneController::UpdateEquippedRuneEffects();
    Build();
    Play(0.2f);
    UIEquipmentController::EquipmentProperties.clear();
    UIRuneController::EquipmentRunes.clear();
    UIRuneController::RunesProperties.clear();
    RuneDataSO::ResetForTests();
    ASSERT_FALSE(hero->PlayerEntity.IsNull());
    // Base damage 10 + 5 + 2 x 4; base health 100 + 20, then + 2 x 50%.
    EXPECT_FLOAT_EQ(hero->BaseStatusInfo().Damage, 23.0f);
    // The two percentages add up before they apply: 120 x (1 + 0.5 + 0.5) = 240. Applying them one
    // after the other would give 270.
    EXPECT_FLOAT_EQ(hero->MaxStatusInfo().Hp, 240.0f);
}
