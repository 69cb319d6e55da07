/*
 * Checks two hero skills that are called directly through static functions instead of through a
 * running system. The kill drive turns a number of kills into extra damage, and the mana
 * conversion spends mana to queue a healing effect and hands back a cooldown. The last test drives
 * the conversion through its button, where that cooldown becomes a lock and a draining fill image
 * moved by the tween clock. All of them work on the shared hero, so its status must be set before
 * the call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/skill/SkillKillDriveSystem.h"
#include "game/gameplay/skill/SkillManaConversionSystem.h"
#include "game/gameplay/skill/UISkillManaConversion.h"
#include "tests/game/gameplay/skill/SkillFixture.h"

namespace SkillTest {

using Vantor::GamePlay::EffectBuffer;
using Vantor::GamePlay::TypeEffect;
using Vantor::GamePlay::TypePrefab;

class KillDriveAndConversionTest : public SkillFixture {
protected:
    void SetUp() override {
        // The scene comes first because the buffer is attached to hero. Conversion puts its heal
        // in that buffer.
        BuildSkillScene();
        world.AddBuffer<EffectBuffer>(hero);
    }
    // Looks the component up again on each call, so no reference is kept across an AddComponent
    // that may move the data.
    StatusComponent& Status() { return world.GetComponent<StatusComponent>(hero); }
};

TEST_F(KillDriveAndConversionTest, KillDriveAddsAShareOfBaseDamagePerKillWithoutCompounding) {
    StatusComponent s = MakeStatus(100, 50);
    world.SetComponent(hero, s);
    SkillKillDriveSystem::IncreasePlayerDame(3);  // not owned yet: nothing
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Damage, 50);

    world.AddComponent(hero, SkillKillDriveComponent{0.02f});
    SkillKillDriveSystem::IncreasePlayerDame(3);
    // Three kills at 2 % of the base 50 add 3. The single kill below adds 1 to reach 54;
    // compounding on 53 would give 54.06.
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Damage, 53);
    EXPECT_FLOAT_EQ(Status().MaxStatus.Damage, 53);
    SkillKillDriveSystem::IncreasePlayerDame(1);  // from the base damage again
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Damage, 54);
    EXPECT_FLOAT_EQ(Status().BaseStatus.Damage, 50);

    // A monster with the skill gains nothing: only the hero is looked at.
    const Ecs::Entity monster = world.CreateEntityWith(MakeStatus(100, 50), SkillKillDriveComponent{1.0f});
    // A share of 1.0 over five kills would lift the monster from 50 to 300 if it were counted.
    SkillKillDriveSystem::IncreasePlayerDame(5);
    EXPECT_FLOAT_EQ(world.GetComponent<StatusComponent>(monster).CurrentStatus.Damage, 50);
}

TEST_F(KillDriveAndConversionTest, ConversionBuysOnlyTheMissingHealthAndGuardsBrokenValues) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float PercentMana, Rate, Mp, Hp, MaxHp;
        float Heal, MpAfter;
    };
    // The offer is PercentMana x Mp x Rate in health, capped by what is missing. In the first row
    // 0.5 x 40 = 20 mana buys 40. In the second only 10 is missing, so the price is 10 / 2 = 5 and
    // 35 mana remains. In the last row the missing 50 costs 25, leaving 15.
    const Case cases[] = {
        {0.5f, 2, 40, 0.5f, 100.5f, 40, 20},  // 100 missing: heal 40 for 20 mana
        {0.5f, 2, 40, 90, 100, 10, 35},       // 10 missing: 5 mana
        {0.5f, 2, 40, 100, 100, 0, 40},       // full health: a zero effect, no mana
        {0.5f, 2, 40, 120, 100, 0, 40},       // over max after life steal: never a negative heal
        {0.5f, 0, 40, 50, 100, 0, 40},        // rate 0 converts nothing
        {0.5f, NaN, 40, 50, 100, 0, 40},
        {NaN, 2, 40, 50, 100, 50, 15},  // a NaN offer counts as larger: the missing 50
    };
    for (const Case& c : cases) {
        // Without this the heals of earlier rows would pile up and break the length check.
        world.GetBuffer<EffectBuffer>(hero).Clear();
        StatusComponent s = MakeStatus(c.MaxHp, 10);
        s.CurrentStatus.Hp = c.Hp;
        s.CurrentStatus.Mp = c.Mp;
        world.SetComponent(hero, s);
        // From the second row on the hero already has this component, so the rows rely on the new
        // values replacing the old.
        world.AddComponent(hero, SkillManaConversionComponent{c.PercentMana, c.Rate, 7});
        // The -1 cannot be a real cooldown, so it shows that Conversion writes the value itself.
        float cooldown = -1;
        SkillManaConversionSystem::Conversion(cooldown);
        EXPECT_FLOAT_EQ(cooldown, 7);
        auto effects = world.GetBuffer<EffectBuffer>(hero);
        // Even a heal of zero queues one effect and starts the full cooldown.
        ASSERT_EQ(effects.Length(), 1) << c.Hp << " rate " << c.Rate;
        EXPECT_EQ(effects[0].TypeEffect, TypeEffect::AdjustRegenerationHp);
        EXPECT_EQ(effects[0].TypePrefabVfx, TypePrefab::EffectHeal);
        EXPECT_FLOAT_EQ(effects[0].Duration, 1);
        EXPECT_FLOAT_EQ(effects[0].Value, c.Heal) << c.Hp << " rate " << c.Rate;
        EXPECT_FLOAT_EQ(Status().CurrentStatus.Mp, c.MpAfter) << c.Hp << " rate " << c.Rate;
    }
}

TEST_F(KillDriveAndConversionTest, ConversionWithoutTheSkillLocksNothingAndAddsNothing) {
    float cooldown = -1;
    SkillManaConversionSystem::Conversion(cooldown);
    // The output is set to 0 and not left at -1, so a caller can use it as a lock time without
    // checking for the skill.
    EXPECT_FLOAT_EQ(cooldown, 0);
    EXPECT_EQ(world.GetBuffer<EffectBuffer>(hero).Length(), 0);
}

TEST_F(KillDriveAndConversionTest, TheButtonConvertsAndLocksItselfForTheCooldownWithARunningDownFill) {
    StatusComponent s = MakeStatus(100, 10);
    s.CurrentStatus.Hp = 50;
    s.CurrentStatus.Mp = 40;
    world.SetComponent(hero, s);
    world.AddComponent(hero, SkillManaConversionComponent{0.5f, 2, 2});
    UISkillManaConversion* ui = UISkillManaConversion::Build(*Engine::Ui::CreateCanvas(*runtime, "Controls"));
    ui->BtnSkill->OnClick.Invoke();
    EXPECT_FLOAT_EQ(Status().CurrentStatus.Mp, 20);
    EXPECT_FALSE(ui->BtnSkill->Interactable);
    EXPECT_FLOAT_EQ(ui->ImgCooldown->FillAmount, 1);
    Engine::Tweens::Update(1.0f, 1.0f);
    // The fill falls from 1 to 0 over the 2 s cooldown, so one second leaves about half. The next
    // update passes the end at 2.1 s and unlocks the button.
    EXPECT_NEAR(ui->ImgCooldown->FillAmount, 0.5f, 0.05f);
    EXPECT_FALSE(ui->BtnSkill->Interactable);
    Engine::Tweens::Update(1.1f, 1.1f);
    EXPECT_FLOAT_EQ(ui->ImgCooldown->FillAmount, 0);
    EXPECT_TRUE(ui->BtnSkill->Interactable);

    // Without the skill a click locks for no time at all.
    world.RemoveComponent<SkillManaConversionComponent>(hero);
    ui->BtnSkill->OnClick.Invoke();
    // The button is checked only after a short tween update, which gives a zero-length lock the
    // chance to end.
    Engine::Tweens::Update(0.02f, 0.02f);
    EXPECT_TRUE(ui->BtnSkill->Interactable);
}

}  // namespace SkillTest
