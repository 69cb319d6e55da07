// A hero-side creature with one active skill and no attack of its own clears a wave of monsters round it,
// with the whole battle frame running: each skill's system, the projectiles, strikes, zones and effects.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/skill/SkillDanceOfBladeComponent.h"
#include "game/gameplay/skill/SkillFireOrbComponent.h"
#include "game/gameplay/skill/SkillFrostOrbComponent.h"
#include "game/gameplay/skill/SkillLightningBigComponent.h"
#include "game/gameplay/skill/SkillLightningRandomComponent.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowComponent.h"
#include "game/gameplay/skill/SkillPoisonZoneComponent.h"
#include "tests/game/gameplay/skill/ActiveSkillFixture.h"

using namespace SkillTest;
using namespace Vantor::Skill;

namespace {

constexpr auto MONSTER = TypeCreature::Monster;

// One run of the test: the name becomes part of the test's name, and Grant puts a single skill
// component on the hero's entity.
struct Case {
    const char* Name;
    std::function<void(Ecs::World&, Ecs::Entity)> Grant;
};

class ActiveSkillWaveTest : public ActiveSkillFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        // The seed is set before the base SetUp, because that one starts the battle and random
        // draws made there should repeat too.
        Engine::Random::InitState(21);
        ActiveSkillFixture::SetUp();
    }
};

}  // namespace

TEST_P(ActiveSkillWaveTest, TheHeroClearsAWaveWithTheSkillAlone) {
    // The hero's side: a player creature where the hero stands, with no attack of its own.
    Ecs::Entity hero = Side<PlayerTagComponent>(HeroPosition(), 1e6f, 30);
    GetParam().Grant(world, hero);

    const Ecs::float3 at = HeroPosition();
    std::vector<Ecs::Entity> wave;
    // Six monsters stand 60 degrees apart on a circle of radius 2.5, so a skill that covers just
    // one direction cannot finish the wave. With 40 health against 30 damage, a plain hit leaves
    // 10.
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / 6;
        wave.push_back(Monster(at + Ecs::float3(2.5f * std::cos(a), 2.5f * std::sin(a), 0), 40));
    }
    auto standing = [&] {
        int n = 0;
        // Exists has to come first: a killed monster may already be destroyed, and the tests after
        // it read its components. A monster that is gone, marked dead or at zero health no longer
        // counts.
        for (Ecs::Entity m : wave) n += world.Exists(m) && !world.HasComponent<DeadComponent>(m) && Hp(m) > 0;
        return n;
    };
    // Plays in one-second slices and stops as soon as the wave is down, so the limit of 60 seconds
    // costs time only when a skill fails.
    for (int second = 0; second < 60 && standing() > 0; ++second) Play(1);
    EXPECT_EQ(standing(), 0);
}

// The last argument names the runs after Case::Name. GoogleTest requires such names to be unique
// and made of letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    EachSkill, ActiveSkillWaveTest,
    testing::Values(
        Case{"RingVolley",
             [](Ecs::World& w, Ecs::Entity h) {
                 // The values here and in the cases below are matched to the component's fields by
                 // position, so reordering those fields would silently change what a case tests.
                 w.AddComponent(
                     h, SkillMultiDirectionArrowComponent{12, 1, 1, 6, 0, TypeCreature::Player, MONSTER});
             }},
        Case{"FrostOrb",
             [](Ecs::World& w, Ecs::Entity h) {
                 // Unlike the other cases, this component is given no target side.
                 w.AddComponent(h, SkillFrostOrbComponent{3, 6, 1, 1, 8, 0});
             }},
        Case{"LightningBig",
             [](Ecs::World& w, Ecs::Entity h) {
                 w.AddComponent(h, SkillLightningBigComponent{2, 1.5f, 1, 0, MONSTER});
             }},
        Case{"LightningRandom",
             [](Ecs::World& w, Ecs::Entity h) {
                 w.AddComponent(h, SkillLightningRandomComponent{3, 1.5f, 1, 1, 0, MONSTER});
             }},
        Case{"FireOrb",
             [](Ecs::World& w, Ecs::Entity h) {
                 w.AddComponent(h, SkillFireOrbComponent{3, 1, 90, 2.5f, 1, 0.3f, false, MONSTER});
             }},
        Case{"DanceOfBlade",
             [](Ecs::World& w, Ecs::Entity h) {
                 w.AddComponent(h, SkillDanceOfBladeComponent{4, 1, 4, 3, 0.3f, 1, false, MONSTER});
             }},
        Case{"PoisonZone",
             [](Ecs::World& w, Ecs::Entity h) {
                 w.AddComponent(
                     h, SkillPoisonZoneComponent{4, 3, 2.5f, 3, 0.5f, 0.05f, 0.3f, 3, 1, 0.5f, 0, MONSTER});
             }}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });
