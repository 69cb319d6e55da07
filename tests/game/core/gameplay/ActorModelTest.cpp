/*
 * Checks the stats of an actor and everything that changes them over time: damage, regeneration,
 * poison and slow, stacking status changes, crowd control and the player's bars. The fixture's
 * actor starts from the same stats each time, an effect is applied through the matching component,
 * and the app is stepped in quarter seconds until its timers have acted. Results are read from the
 * current stats, which start as a copy of the base stats given to Init. Timers start when an
 * effect is applied, so the order and length of the steps decide what a check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/gameplay/Actor.h"
#include "game/core/gameplay/ActorPlayer.h"
#include "game/core/gameplay/ExtensionGamePlay.h"
#include "game/core/scripts/Collider2D.h"

using namespace Engine;
using namespace Core::GamePlay;

namespace {

// Counts deaths and clicks and does nothing else, so an actor that died stays in place and can be
// hit again.
class TestActor : public Actor<ActorInfo> {
public:
    int Deaths = 0;
    int Clicks = 0;
    void Die() override { ++Deaths; }
    void OnClick() override { ++Clicks; }
};

// Fields not set here keep their defaults; several tests count on Level and Def starting at 0.
ActorInfo Stats() {
    ActorInfo info;
    info.ID = "hero";
    info.Hp = 100;
    info.Mp = 50;
    info.MomentSpeed = 10;
    info.AttackDamage = 20;
    return info;
}

class TestPlayer : public ActorPlayer {
public:
    int Clicks = 0;
    void OnClick() override { ++Clicks; }
};

class ActorModel : public ::testing::Test {
protected:
    ActorModel() {
        // A fixed seed makes whatever is drawn from Random the same in each run.
        Random::InitState(7);
        Node* node = app.GetRuntime().CreateNode("Actor");
        actor = node->AddBehaviour<TestActor>();
        actor->Init(Stats());
    }
    // Runs game time in quarter seconds.
    void Seconds(float seconds) {
        // The small margin keeps rounding from adding a step: 0.75 gives three steps. A length
        // between two quarters is rounded up, so 0.3 would run 0.5 s.
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) app.Step(0.25f);
    }
    float Hp() const { return actor->CurrentInfo().Hp; }
    float Speed() const { return actor->CurrentInfo().MomentSpeed; }

    App app;
    TestActor* actor = nullptr;
};

}  // namespace

TEST(ActorRecord, PlusAddsEveryStatButTheNames) {
    ActorInfo a = Stats(), b = Stats();
    b.ID = "other";
    b.Level = 9;
    // Plus changes a itself and returns it, so the calls can be chained: 100 + 100 + 100 Hp. The
    // ID stays "hero", and the Level of 9 in b is not added.
    a.Plus(b).Plus(b);
    EXPECT_EQ(a.ID, "hero");
    EXPECT_EQ(a.Level, 0);
    EXPECT_FLOAT_EQ(a.Hp, 300);
    EXPECT_FLOAT_EQ(a.MomentSpeed, 30);
    EXPECT_FLOAT_EQ(a.AttackDamage, 60);
}

TEST_F(ActorModel, DamageWithCriticalHitsAndDefence) {
    struct Case {
        // Loss is how far Hp must fall below 60; a negative one is a gain.
        float Damage, CritChance, CritDamage, Def, Loss;
    };
    const Case cases[] = {
        {10, 0, 2, 3, 7},     // never critical
        {10, 1, 2, 3, 27},    // always critical: 10 + 20 - 3
        {10, 0, 0, 15, -5},   // more defence than damage heals
    };
    for (const Case& c : cases) {
        actor->Init(Stats());
        // Starting from 60 leaves room below the cap of 100, otherwise the healing row could not
        // show its gain: 60 + 5 = 65. The critical row ends at 60 - 27 = 33.
        actor->AdjustHp(-40);
        actor->TakeDamage(c.Damage, c.CritChance, c.CritDamage, c.Def);
        EXPECT_FLOAT_EQ(Hp(), 60 - c.Loss) << c.Damage << " " << c.CritChance << " " << c.Def;
    }
    actor->Init(Stats());
    actor->AdjustHp(50);
    EXPECT_FLOAT_EQ(Hp(), 100) << "capped at the base value";
    // Negative damage goes through the same path and adds Hp, up to the base value.
    actor->TakeDamage(-500);
    EXPECT_FLOAT_EQ(Hp(), 100) << "a heal is capped too";
    EXPECT_EQ(actor->Deaths, 0);
    actor->TakeDamage(100);
    EXPECT_EQ(actor->Deaths, 1) << "dies at exactly 0";
    // Hp is already 0, so this hit shows that a dead actor still takes damage.
    actor->TakeDamage(5);
    EXPECT_FLOAT_EQ(Hp(), -5) << "no lower bound";

    // The helpers take the attacker's current stats.
    Node* other = app.GetRuntime().CreateNode("Attacker");
    auto* attacker = other->AddBehaviour<TestActor>();
    ActorInfo strong = Stats();
    strong.Def = 4;
    attacker->Init(strong);
    // Changes the current stats and not the base ones, so the 30 expected below is 20 + 10.
    attacker->AdjustAttackDamage(10);
    actor->Init(Stats());
    ExtensionGamePlay::TakeDamage(*actor, *attacker);
    EXPECT_FLOAT_EQ(Hp(), 100 - (30 - 4));
}

TEST_F(ActorModel, RegenerationRunsEverySecondOfGameTime) {
    ActorInfo info = Stats();
    info.RegenerationHp = 3;
    info.RegenerationMp = 2;
    actor->Init(info);
    // Both values are lowered first, because regeneration at the cap would not be visible.
    actor->AdjustHp(-20);
    actor->AdjustMp(-20);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(Hp(), 80);
    // Two ticks give 80 + 2 * 3 = 86 Hp and 30 + 2 * 2 = 34 Mp.
    Seconds(2.0f);  // 2.75 s: two ticks
    EXPECT_FLOAT_EQ(Hp(), 86);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().Mp, 34);
}

TEST_F(ActorModel, PoisonTicksGrowAndStopAtRemoval) {
    SpecialEffectInfo poison;
    poison.ID = "poison";
    poison.TypeSpecialEffect = TypeSpecialEffect::Poison;
    // Each tick is 1 stronger than the last: 5, 6 and 7 at 0, 1 and 2 s, which takes Hp from 100
    // to 95, 89 and 82.
    poison.ValueEachTime = 5;
    poison.ValueIncreaseEachTime = 1;
    poison.NumberEffectTime = 3;
    poison.Duration = 3;
    actor->GetSpecialEffect()->TakeEffect(poison);
    EXPECT_FLOAT_EQ(Hp(), 95) << "the first tick is at once";
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Hp(), 89);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Hp(), 82);
    // At 2.5 s all three ticks are spent, but the effect stays listed until its duration of 3 s is
    // over.
    EXPECT_EQ(actor->GetSpecialEffect()->EffectInfos.size(), 1u);
    Seconds(1.0f);
    EXPECT_TRUE(actor->GetSpecialEffect()->EffectInfos.empty());
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Hp(), 82);
}

TEST_F(ActorModel, SlowGivesBackAllItTookWhenRemoved) {
    SpecialEffectInfo slow;
    slow.ID = "slow";
    slow.TypeSpecialEffect = TypeSpecialEffect::Slow;
    slow.ValueEachTime = 2;
    slow.NumberEffectTime = 2;
    slow.Duration = 2;
    int applied = 0;
    std::vector<float> givenBack;
    // The first function runs when an effect is applied, the second when it is removed. Two ticks
    // of slow still count as one application, so applied ends at 1 after the first run.
    actor->GetSpecialEffect()
        ->SetAction(TypeSpecialEffect::Slow, [&](SpecialEffectInfo&) { ++applied; })
        .SetActionRemove(TypeSpecialEffect::Slow,
                         [&](SpecialEffectInfo& info) { givenBack.push_back(info.CurrentValueTotal); });
    auto active = actor->GetSpecialEffect()->TakeEffect(slow);
    EXPECT_FLOAT_EQ(Speed(), 8);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(), 6);
    Seconds(1.0f);
    // The two ticks took 2 each, and removal at the end of the duration gives back all 4.
    EXPECT_FLOAT_EQ(Speed(), 10);
    EXPECT_EQ(applied, 1);

    // Removed early, by hand: only what was taken so far comes back, and the ticks stop.
    active = actor->GetSpecialEffect()->TakeEffect(slow);
    Seconds(0.5f);
    actor->GetSpecialEffect()->RemoveEffect(active);
    EXPECT_FLOAT_EQ(Speed(), 10);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Speed(), 10);
    // The first run took 4 before it ended by itself; the second was removed after its first tick
    // and took only 2.
    const std::vector<float> expected = {4, 2};
    EXPECT_EQ(givenBack, expected);
}

TEST_F(ActorModel, StatusChangesAreReversedOncePerApplication) {
    StatusEffectInfo buff;
    buff.ID = "rage";
    buff.TypeStatusEffect = TypeStatusEffect::AdjustAttackDamage;
    buff.Value = 5;
    buff.CanStack = true;
    buff.Duration = 1;
    StatusEffect* status = actor->GetStatusEffect();
    // Each application has its own timer: this one ends at 1 s, the one taken at 0.5 s ends at 1.5
    // s. The attack damage therefore goes 30, 25, 20.
    status->TakeEffect(buff);
    Seconds(0.5f);
    status->TakeEffect(buff);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().AttackDamage, 30);
    Seconds(0.75f);  // 1.25 s: the first has ended
    EXPECT_FLOAT_EQ(actor->CurrentInfo().AttackDamage, 25);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().AttackDamage, 20);

    // Not stackable: the second replaces the first, whose own end then changes nothing.
    buff.CanStack = false;
    buff.TypeStatusEffect = TypeStatusEffect::AdjustDef;
    status->TakeEffect(buff);
    Seconds(0.5f);
    // Replacing reverses the first application before adding the second, so Def is 5 and not 10.
    // The new timer runs from here, and the old one would have ended after half of it.
    status->TakeEffect(buff);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().Def, 5);
    EXPECT_EQ(status->EffectInfos.size(), 1u);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().Def, 5) << "the replaced one's timer must not reverse it again";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(actor->CurrentInfo().Def, 0);

    // A kind outside the list is refused, logged, and changes nothing.
    LogCapture log;
    // A number outside the enum, to reach the refusal; the null result tells the caller that
    // nothing was applied.
    buff.TypeStatusEffect = static_cast<TypeStatusEffect>(42);
    EXPECT_EQ(status->TakeEffect(buff), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown kind 42"));
    EXPECT_TRUE(status->EffectInfos.empty());
}

TEST_F(ActorModel, CrowdControlDecidesWhatTheActorMayDo) {
    struct Case {
        TypeCrowdControlEffect Type;
        bool Attack, Move, Skill;
    };
    const Case cases[] = {
        {TypeCrowdControlEffect::Stun, false, false, false},  {TypeCrowdControlEffect::Silence, true, true, false},
        {TypeCrowdControlEffect::Root, true, false, true},    {TypeCrowdControlEffect::Fear, false, false, false},
        {TypeCrowdControlEffect::Taunt, true, false, true},   {TypeCrowdControlEffect::Disarm, false, true, true},
    };
    CrowdControlEffect* control = actor->GetCrowdControlEffect();
    std::vector<std::string> calls;
    // Only Stun gets functions, so the other five kinds must leave the list of calls alone.
    control->SetAction(TypeCrowdControlEffect::Stun, [&](CrowdControlEffectInfo& i) { calls.push_back("on " + i.ID); })
        .SetActionRemove(TypeCrowdControlEffect::Stun, [&](CrowdControlEffectInfo& i) { calls.push_back("off " + i.ID); });
    for (const Case& c : cases) {
        CrowdControlEffectInfo info;
        info.ID = "cc" + std::to_string(static_cast<int>(c.Type));
        info.TypeCrowdControlEffect = c.Type;
        info.Duration = 0.5f;
        control->TakeEffect(info);
        EXPECT_EQ(actor->CanAttack(), c.Attack) << info.ID;
        EXPECT_EQ(actor->CanMove(), c.Move) << info.ID;
        EXPECT_EQ(actor->CanUseSkill(), c.Skill) << info.ID;
        // Outlasts the duration of 0.5 s, so each case starts with an actor that is free again.
        Seconds(0.75f);
        EXPECT_TRUE(actor->CanAttack() && actor->CanMove() && actor->CanUseSkill()) << info.ID;
    }
    const std::vector<std::string> expected = {"on cc0", "off cc0"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ActorModel, PlayerBarsShowTheFractionLeftAndAPressClicksTheActor) {
    Node* node = app.GetRuntime().CreateNode("Player");
    node->AddBehaviour<Core::Support::Collider2D>();
    auto* player = node->AddBehaviour<TestPlayer>();
    Node* barNode = app.GetRuntime().CreateNode("HpBar", node);
    auto* bar = barNode->AddBehaviour<FillBar>();
    bar->SetImage(barNode->AddBehaviour<Image>());
    // Either bar may be null; here the player has no mana bar.
    player->SetBars(bar, nullptr);
    PlayerInfo info;
    info.Hp = 200;
    info.Mp = 0;  // no mana at all: the missing bar and the zero maximum are both harmless
    player->Init(info);
    player->TakeDamage(50);
    // 150 of 200 Hp are left.
    EXPECT_FLOAT_EQ(bar->Fill(), 0.75f);
    player->AdjustMp(1);

    // Turns the player by one radian; the step that follows gives the bar the chance to undo this
    // for itself.
    node->LocalRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));
    app.Step(0.1f);
    glm::quat world = glm::quat_cast(glm::mat3(barNode->WorldMatrix()));
    // A unit quaternion without rotation has a w of 1 or -1, as both signs mean the same rotation,
    // hence the absolute value.
    EXPECT_NEAR(std::abs(world.w), 1.0f, 1e-5f) << "the bar faces the camera whatever its actor does";

    UiTestDriver driver(app);
    Canvas::SetScreenSize({0, 0});
    // Goes from a world position to the pointer and on to the canvas, since the driver clicks in
    // canvas coordinates. The point lies within the player's box, the next one outside it.
    driver.ClickAt(Canvas::ScreenToCanvas(Core::Support::Collider2D::WorldToPointer({0.2f, 0.2f})));
    EXPECT_EQ(player->Clicks, 1);
    driver.ClickAt(Canvas::ScreenToCanvas(Core::Support::Collider2D::WorldToPointer({3.0f, 0.0f})));
    EXPECT_EQ(player->Clicks, 1) << "a press beside the box";
    EXPECT_EQ(actor->Clicks, 0) << "an actor without a box takes no clicks";
    // Input is shared by the process, so the clicks made here must not reach a later test.
    Input::Reset();
}
