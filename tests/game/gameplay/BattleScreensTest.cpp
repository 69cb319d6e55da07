// The battle's own screens headless: the HUD's number formats, the warning banner's blinks and fade, and the
// pause panel freezing the battle over the owned skills, resuming it, and surrendering to the end panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/gameplay/BattleScreensTemplate.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/skill/UISkillDetail.h"
#include "skill/SkillFixture.h"

using namespace SkillTest;
using Vantor::GamePlay::BattleScreensTemplate;
using Vantor::GamePlay::GamePlayController;
using Vantor::GamePlay::GamePlaySystemGroup;
using Vantor::GamePlay::StatusComponent;
using Vantor::GamePlay::UIGamePlayController;
using Vantor::GamePlay::UIPopupWarning;

namespace {

class BattleScreens : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    // Built from the runtime declared above it; members are initialized in order of declaration,
    // so the two must not be swapped.
    BattleScreensTemplate::Screens screens = BattleScreensTemplate::Build(runtime);

    // Tweens are shared by the whole process. This body runs before the members are destroyed, so
    // tweens end while the nodes they animate still exist.
    ~BattleScreens() override { Engine::Tweens::KillAll(); }

    // A wrong path or a node without a text gives "<missing>", so a renamed label shows up as a
    // readable mismatch instead of a crash.
    std::string TextOf(const char* path) const {
        Engine::Node* node = runtime.Find(path);
        auto* text = node ? node->GetBehaviour<Engine::Text>() : nullptr;
        return text ? text->Content : std::string("<missing>");
    }
};

TEST_F(BattleScreens, TheHudShowsEachFigureInItsFormat) {
    UIGamePlayController& hud = *screens.Hud;
    StatusComponent status;
    // Chosen to show the rounding: 1234.5 goes up to 1,235, while 12345.4 goes down to 12,345.
    status.CurrentStatus.Damage = 1234.5f;
    status.CurrentStatus.Hp = 12345.4f;
    status.MaxStatus.Hp = 20000;
    struct Case {
        std::function<void()> Set;
        const char* Label;
        const char* Expected;
    };
    // Minutes are not split into hours: 3725 s is 62 x 60 + 5, shown as 62:05. Counts get a comma
    // for each group of three digits, so 999 stays plain.
    const Case cases[] = {
        {[&] { hud.SetTime(3725); }, "TxtTime", "62:05"},
        {[&] { hud.SetTime(59); }, "TxtTime", "00:59"},
        {[&] { hud.SetTime(0); }, "TxtTime", "00:00"},
        {[&] { hud.SetGold(1234567); }, "TxtGold", "1,234,567"},
        {[&] { hud.SetGold(999); }, "TxtGold", "999"},
        {[&] { hud.SetQuantityMonsters(1000); }, "TxtQuantityMonsters", "1,000"},
        {[&] { hud.SetQuantityKillMonsters(0); }, "TxtQuantityKillMonsters", "0"},
        {[&] { hud.SetLevel(0); }, "TxtLevel", "0"},
        {[&] { hud.SetStage(12); }, "TxtStage", "12"},
        {[&] { hud.SetStatus(status); }, "TxtDame", "1,235"},
        {[&] { hud.SetStatus(status); }, "TxtHp", "12,345/20,000"},
    };
    for (const Case& c : cases) {
        c.Set();
        EXPECT_EQ(TextOf((std::string("UIGamePlayController/Panel/TopBar/") + c.Label).c_str()), c.Expected)
            << c.Label;
    }
    // The last of the three SetTime calls above passed 0, and the later setters leave the time
    // alone.
    EXPECT_EQ(hud.TimeText(), "00:00");

    // A hit changes the label; the same numbers again leave it as it is.
    status.CurrentStatus.Hp = 99.6f;
    hud.SetStatus(status);
    EXPECT_EQ(TextOf("UIGamePlayController/Panel/TopBar/TxtHp"), "100/20,000");

    // The bar is exp divided by max, 5 / 20 = 0.25. A max of 0 must give an empty bar, not the
    // result of a division by zero.
    for (auto [exp, max, bar] : {std::tuple{5.0f, 20.0f, 0.25f}, std::tuple{3.0f, 0.0f, 0.0f}}) {
        hud.SetExp(exp, max);
        EXPECT_FLOAT_EQ(hud._sliderExp->Value(), bar) << exp << "/" << max;
    }
}

// Steps the tweens in 10 ms frames for `seconds`, counting the times the banner's strip faded below half.
int Blinks(UIPopupWarning& banner, float seconds) {
    // The cast is unchecked, so the banner's first flash graphic has to be an Image.
    auto* strip = static_cast<Engine::Image*>(banner._graphicsFlash[0].Get());
    int blinks = 0;
    bool dark = false;
    for (int i = 0; i < static_cast<int>(seconds / 0.01f); ++i) {
        Engine::Tweens::Update(0.01f, 0.01f);
        const bool now = strip->Color.a < 0.5f;
        // Only the step from light to dark counts, so a strip that stays below half for many
        // frames is one blink.
        if (!dark && now) ++blinks;
        dark = now;
    }
    return blinks;
}

TEST_F(BattleScreens, TheBannerBlinksItsCountThenFadesAndStaysUpAtAlphaZero) {
    struct Case {
        float FlashDuration, FlashSpeed;
        int Expected;
    };
    // The expected counts match FlashDuration / (2 x FlashSpeed) rounded to the nearest whole
    // number, with halves going to the even one: 3.75 gives 4, 2 gives 2, 2.5 gives 2 and 1.5
    // gives 2.
    for (const Case& c : {Case{1.5f, 0.2f, 4}, Case{1.0f, 0.25f, 2}, Case{0.5f, 0.1f, 2}, Case{0.3f, 0.1f, 2}}) {
        UIPopupWarning& banner = *screens.PopupBoss;
        banner._flashDuration = c.FlashDuration;
        banner._flashSpeed = c.FlashSpeed;
        EXPECT_FALSE(banner.GetNode().ActiveSelf());
        banner.Show();
        EXPECT_TRUE(banner.GetNode().ActiveSelf());
        EXPECT_EQ(banner._canvasGroup->Alpha, 1.0f);
        EXPECT_EQ(banner.FlashCount(), c.Expected);
        // Allows four FlashSpeed for each blink and then the fade; the first case gets 4 x 0.2 x 4
        // = 3.2 s before the fade. Blinks runs 0.2 s longer, so that the banner has surely
        // stopped.
        const float total = 4 * c.FlashSpeed * static_cast<float>(c.Expected) + banner._fadeDuration;
        EXPECT_EQ(Blinks(banner, total + 0.2f), c.Expected) << c.FlashDuration << " / " << c.FlashSpeed;
        EXPECT_FALSE(banner.IsRunning());
        EXPECT_TRUE(banner.GetNode().ActiveSelf());
        EXPECT_NEAR(banner._canvasGroup->Alpha, 0.0f, 1e-4f);
        // The fade works on the group's alpha alone; the flashing graphics must end at full alpha,
        // ready for the next Show.
        for (auto& graphic : banner._graphicsFlash) EXPECT_NEAR(graphic->Color.a, 1.0f, 1e-4f);
        // The banner leaves its node active when it ends. Each round expects an inactive node at
        // its start, so the test switches it off here.
        banner.GetNode().SetActive(false);
    }
}

TEST_F(BattleScreens, ShowingAgainWhileRunningRestartsFromFullAlpha) {
    UIPopupWarning& banner = *screens.PopupBigWave;
    banner.Show();
    Blinks(banner, 0.3f);  // inside the first blink's dark half
    auto* strip = banner._graphicsFlash[0].Get();
    // Makes sure the banner really was caught in mid-blink; otherwise the check for full alpha
    // after the second Show would prove nothing.
    ASSERT_LT(strip->Color.a, 1.0f);
    banner.Show();
    EXPECT_EQ(strip->Color.a, 1.0f);
    EXPECT_EQ(banner._canvasGroup->Alpha, 1.0f);
    // The whole run again: four blinks, then the fade.
    EXPECT_EQ(Blinks(banner, 2.5f), 4);
    EXPECT_NEAR(banner._canvasGroup->Alpha, 0.0f, 1e-4f);
}

// The skill scene with the battle's screens added, driven by clicking buttons by path. The helpers
// look only at the node tree, so they see what the player would see.
class PausePanel : public SkillTest::SkillFixture {
protected:
    Vantor::Pause::UIPauseController* pause = nullptr;

    PausePanel() {
        // Has to be set before BuildSkillScene, which is where the scene is put together; the
        // pause controller is fetched after that.
        withScreens = true;
        BuildSkillScene();
        pause = Vantor::Pause::UIPauseController::Instance().Get();
        Frames(1);
    }
    // Counts only active children that carry a skill card. The test compares the container's full
    // ChildCount a frame later, when no leftovers of the earlier opening may remain either.
    int Cards() const {
        int cards = 0;
        Engine::Node* container = pause->_uiSkillDetailsContainer.Get();
        for (size_t i = 0; i < container->ChildCount(); ++i)
            if (container->Child(i)->ActiveSelf() && container->Child(i)->GetBehaviourInChildren<UISkillDetail>())
                ++cards;
        return cards;
    }
    // Fires the button's event directly, without pointer input. The ASSERT ends only this helper,
    // so the test goes on after a path that is not found.
    void Click(const char* path) {
        Engine::Node* node = runtime->Find(path);
        ASSERT_TRUE(node) << path;
        node->GetBehaviour<Engine::Button>()->OnClick.Invoke();
    }
    bool Shown(const char* path) const {
        Engine::Node* node = runtime->Find(path);
        return node && node->ActiveInHierarchy();
    }
};

TEST_F(PausePanel, PausingFreezesTheBattleOverTheOwnedSkillsAndResumingLetsItGoOn) {
    ASSERT_TRUE(pause);
    SkillMN::IncreasePlayerSkillLevel(TypeSkill::SkillFireOrb, 1);
    SkillMN::IncreasePlayerSkillLevel(TypeSkill::SkillIncreaseHp, 2);
    // The panel is not closed between the two rounds, so the second click rebuilds the cards while
    // it is still open.
    for (int opening = 0; opening < 2; ++opening) {
        Click("UIGamePlayController/Panel/BtnPause");
        EXPECT_TRUE(pause->IsPanelOpen());
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
        EXPECT_EQ(Cards(), 2) << "opening " << opening;  // rebuilt, never doubled
        Frames(1);
        EXPECT_EQ(pause->_uiSkillDetailsContainer->ChildCount(), 2u) << "opening " << opening;
    }
    auto* first = pause->_uiSkillDetailsContainer->Child(0)->GetBehaviourInChildren<UISkillDetail>();
    // An increase of 1 gives level 0, as skill levels count from zero.
    EXPECT_EQ(first->Skill, (SkillBuffer{TypeSkill::SkillFireOrb, 0}));
    const int clock = GamePlayController::CurrentTime();
    Seconds(5);
    EXPECT_EQ(GamePlayController::CurrentTime(), clock);  // frozen

    Click("UIPauseController/Panel/BtnResume");
    EXPECT_FALSE(pause->IsPanelOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(GamePlaySystemGroup::Of(world).Enabled);
    // The extra 0.05 s keeps the third whole second from being lost to the rounding of frame
    // times.
    Seconds(3.05f);
    EXPECT_EQ(GamePlayController::CurrentTime(), clock + 3);
    EXPECT_FALSE(EndPanel().IsOpen());
}

TEST_F(PausePanel, SurrenderAsksFirstAndThenEndsTheMatchAsALossWithTimeStillFrozen) {
    Click("UIGamePlayController/Panel/BtnPause");
    Click("UIPauseController/Panel/BtnSurrender");
    EXPECT_TRUE(Shown("UIPauseController/Panel/PanelSurrender"));
    // Cancelling closes only the question; the pause panel stays open behind it and the match has
    // not ended.
    Click("UIPauseController/Panel/PanelSurrender/Box/BtnCancelSurrender");
    EXPECT_FALSE(Shown("UIPauseController/Panel/PanelSurrender"));
    EXPECT_TRUE(pause->IsPanelOpen());
    EXPECT_FALSE(EndPanel().IsOpen());

    Click("UIPauseController/Panel/BtnSurrender");
    Click("UIPauseController/Panel/PanelSurrender/Box/BtnConfirmSurrender");
    EXPECT_FALSE(pause->IsPanelOpen());
    ASSERT_TRUE(EndPanel().IsOpen());
    EXPECT_FALSE(EndPanel().IsWin());
    EXPECT_TRUE(Shown("UIEndGameController/Panel/PanelLose"));
    EXPECT_FALSE(Shown("UIEndGameController/Panel/PanelWin"));
    // Unlike resuming, closing the pause panel through a surrender leaves the time scale at 0 and
    // the battle group disabled under the end panel.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
}

}  // namespace
