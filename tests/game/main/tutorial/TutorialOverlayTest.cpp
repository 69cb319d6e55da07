// The tutorial overlay on a logged-in player: the step table, the spotlight's four blockers, opening and
// fading out a step, the done list and its record, a scene change in mid-step, and an Open while another
// step is open or fading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/tutorial/HighlightOverlay4Rects.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/support/AccountFixture.h"

using namespace Vantor::Tutorial;
using Core::PlayFab::PlayFabMN;
using Engine::RectTransform;

namespace {

class TutorialOverlay : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Engine::Canvas::SetScreenSize({0, 0});
        Engine::Tweens::Install(*App);
        TutorialOverlayTemplate::Register();
        UITutorialController::TutorialsDone.clear();
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        CreateManagers(settings);
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
        // A screen with one button to spotlight, 100 x 50 in the canvas centre.
        Engine::Node* screen = Engine::Ui::CreateCanvas(App->GetRuntime(), "Screen");
        button = Engine::Ui::CreateRect(*screen, "Button", {100, 50})->GetBehaviour<RectTransform>();
    }
    void TearDown() override {
        UITutorialController::Close();
        Step();
        UITutorialController::TutorialsDone.clear();
        AccountFixture::TearDown();
    }

    TutorialInfo Info(TypeTutorial step) { return TutorialSteps::Info(step, button); }
    // Opens a step and runs the overlay's first frame.
    UITutorialController* Show(TypeTutorial step, std::function<void()> onClose = {}) {
        UITutorialController::Open(Info(step), std::move(onClose));
        Step();
        return UITutorialController::Instance().Get();
    }
    std::string StoredDone() {
        auto stored = Stored();
        auto it = stored.find(UITutorialController::KEY_TUTORIAL_DONE);
        return it == stored.end() ? std::string() : it->second.Value;
    }
    static std::vector<TypeTutorial> Done() { return UITutorialController::TutorialsDone; }

    RectTransform* button = nullptr;
};

struct Blocker {
    glm::vec2 Position;
    glm::vec2 Size;
};

void ExpectBlockers(const HighlightOverlay4Rects& overlay, const std::array<Blocker, 4>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        RectTransform* blur = overlay.Blur(i);
        ASSERT_NE(blur, nullptr);
        EXPECT_NEAR(blur->AnchoredPosition.x, expected[i].Position.x, 1e-3f);
        EXPECT_NEAR(blur->AnchoredPosition.y, expected[i].Position.y, 1e-3f);
        EXPECT_NEAR(blur->SizeDelta.x, expected[i].Size.x, 1e-3f);
        EXPECT_NEAR(blur->SizeDelta.y, expected[i].Size.y, 1e-3f);
    }
}

}  // namespace

TEST(TutorialStepTable, EveryStepHasItsRowAndEveryTextDrawsWithTheFont) {
    std::vector<std::string_view> texts{TutorialSteps::FIRST_WIN_TEXT};
    for (int i = 0; i < TUTORIAL_STEP_COUNT; ++i) {
        const TutorialStep& step = TutorialSteps::Step(static_cast<TypeTutorial>(i));
        EXPECT_EQ(static_cast<int>(step.TypeTutorial), i) << "rows follow the step numbers";
        EXPECT_FALSE(step.Text.empty()) << i;
        texts.push_back(step.Text);
    }
    EXPECT_EQ(TutorialSteps::Step(TypeTutorial::Equipment).PositionCharacter, PositionCharacter::MidBot);
    EXPECT_EQ(TutorialSteps::Step(TypeTutorial::ClaimMission).PositionCharacter, PositionCharacter::Bot);

    auto font = Engine::Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    for (std::string_view text : texts)
        for (char32_t c : Engine::Utf8::Decode(text))
            if (c != U'\n') {
                EXPECT_TRUE(font->HasGlyph(c)) << "U+" << std::hex << uint32_t(c) << " in " << text;
            }
}

TEST_F(TutorialOverlay, TheFourBlockersLeaveExactlyTheTargetUncoveredAndFollowIt) {
    // Canvas 540 x 960; each case places the target's centre and size and gives the blockers above,
    // below, left and right (anchored position, size).
    struct Case {
        const char* Name;
        glm::vec2 Center;  // from the canvas centre
        glm::vec2 Size;
        std::array<Blocker, 4> Expected;
    };
    const Case cases[] = {
        {"centred",
         {0, 0},
         {100, 50},
         {{{{0, 252.5f}, {540, 455}}, {{0, -252.5f}, {540, 455}}, {{-160, 0}, {220, 50}}, {{160, 0}, {220, 50}}}}},
        {"upper left",
         {-200, 370},
         {100, 100},
         {{{{0, 450}, {540, 60}}, {{0, -80}, {540, 800}}, {{-260, 370}, {20, 100}}, {{60, 370}, {420, 100}}}}},
        {"past the top left edge",
         {-270, 470},
         {100, 100},
         {{{{0, 500}, {540, 0}}, {{0, -30}, {540, 900}}, {{-295, 470}, {0, 100}}, {{25, 470}, {490, 100}}}}},
    };
    UITutorialController* overlay = Show(TypeTutorial::StartGame);
    ASSERT_NE(overlay, nullptr);
    auto* highlight = overlay->GetNode().GetBehaviour<HighlightOverlay4Rects>();
    ASSERT_EQ(highlight->Target(), button);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The target moves and changes size; the hole follows on the next frame.
        button->AnchoredPosition = c.Center;
        button->SizeDelta = c.Size;
        Step();
        ExpectBlockers(*highlight, c.Expected);
    }
    highlight->Highlight(nullptr);
    EXPECT_EQ(highlight->Target(), button) << "no target changes nothing";
}

TEST_F(TutorialOverlay, AStepShowsItsTextHandAndGuideAndFadesOutBeforeItCountsAsDone) {
    UITutorialController::Init();
    EXPECT_TRUE(Done().empty()) << "no record: nothing done";
    EXPECT_FALSE(UITutorialController::CheckDoneTutorial(TypeTutorial::StartGame));

    int closed = 0;
    UITutorialController* overlay = Show(TypeTutorial::StartGame, [&] { ++closed; });
    ASSERT_NE(overlay, nullptr);
    Engine::Node& root = overlay->GetNode();
    auto* text = root.Find("Character/TxtDescription")->GetBehaviour<Engine::Text>();
    EXPECT_EQ(text->Content, TutorialSteps::Step(TypeTutorial::StartGame).Text);
    Engine::Node* hand = root.Find("Hand");
    ASSERT_TRUE(hand->ActiveSelf());
    // The hand's tip and the guide's centre stand on the target and on the top place.
    auto* handRect = hand->GetBehaviour<RectTransform>();
    const Engine::UiRect handAt = handRect->WorldRect();
    const glm::vec2 tip = handAt.Min + handAt.Size() * handRect->Pivot;
    EXPECT_NEAR(tip.x, 270.0f, 1e-3f);
    EXPECT_NEAR(tip.y, 480.0f, 1e-3f);
    const glm::vec2 guide = Engine::NodeRect(*root.Find("Character")).Center();
    EXPECT_NEAR(guide.y, Engine::NodeRect(*root.Find("Places/Place0")).Center().y, 1e-3f);

    // A step without a hand hides it.
    UITutorialController::Close();
    Step();
    overlay = Show(TypeTutorial::BigWave);
    EXPECT_FALSE(overlay->GetNode().Find("Hand")->ActiveSelf());
    EXPECT_EQ(closed, 1);

    // A one-second close keeps the overlay while it fades, in real time even with the game paused.
    Engine::Time::SetTimeScale(0);
    UITutorialController::Close(1.0f);
    Step(25);
    ASSERT_TRUE(UITutorialController::IsOpen());
    EXPECT_NEAR(overlay->GetNode().GetBehaviour<Engine::CanvasGroup>()->Alpha, 0.5f, 0.05f);
    EXPECT_FALSE(UITutorialController::CheckDoneTutorial(TypeTutorial::BigWave));
    Step(30);
    EXPECT_FALSE(UITutorialController::IsOpen());
    EXPECT_EQ(Done(), (std::vector<TypeTutorial>{TypeTutorial::StartGame, TypeTutorial::BigWave}));
    ASSERT_TRUE(StepUntil([&] { return StoredDone() == "[0,3]"; })) << StoredDone();

    // Showing a done step again adds nothing; the next login reads the list back.
    Show(TypeTutorial::StartGame);
    UITutorialController::Close(0.0f);
    Step();
    EXPECT_EQ(Done().size(), 2u);
    UITutorialController::TutorialsDone.clear();
    UITutorialController::Init();
    EXPECT_EQ(Done(), (std::vector<TypeTutorial>{TypeTutorial::StartGame, TypeTutorial::BigWave}));
}

TEST_F(TutorialOverlay, LeavingTheSceneInMidStepMarksTheStepDone) {
    App->GetRuntime().RegisterScene({"Other", "Tests/Other", [](Engine::Runtime&) {}});
    Show(TypeTutorial::Moving);
    ASSERT_TRUE(UITutorialController::IsOpen());
    auto load = App->GetRuntime().LoadSceneAsync("Other");
    ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
    EXPECT_FALSE(UITutorialController::IsOpen());
    EXPECT_EQ(Done(), (std::vector<TypeTutorial>{TypeTutorial::Moving}));
    ASSERT_TRUE(StepUntil([&] { return StoredDone() == "[1]"; })) << StoredDone();
}

TEST_F(TutorialOverlay, AnOpenOverAnOpenStepKeepsItButOneDuringAFadeClosesItFirst) {
    // Open and not closing: the overlay keeps its own step and only that step is marked done.
    int firstClosed = 0, secondClosed = 0;
    UITutorialController* first = Show(TypeTutorial::Inventory, [&] { ++firstClosed; });
    Engine::LogCapture log;
    UITutorialController::Open(Info(TypeTutorial::Equipment), [&] { ++secondClosed; });
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Tutorial: step 13 not shown while step 12 is open"));
    EXPECT_EQ(UITutorialController::Instance().Get(), first);
    EXPECT_EQ(first->Shown().TypeTutorial, TypeTutorial::Inventory);
    UITutorialController::Close();
    Step();
    EXPECT_EQ(Done(), (std::vector<TypeTutorial>{TypeTutorial::Inventory}));
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0) << "the refused step's callback is not kept";

    // Fading: the fading overlay closes at once (its callback runs) and the new step gets its own.
    first = Show(TypeTutorial::Equipment, [&] { ++firstClosed; });
    UITutorialController::Close(1.0f);
    Step(10);
    UITutorialController::Open(Info(TypeTutorial::GoMerge), [&] { ++secondClosed; });
    EXPECT_EQ(firstClosed, 2);
    Step();
    UITutorialController* second = UITutorialController::Instance().Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Shown().TypeTutorial, TypeTutorial::GoMerge);
    EXPECT_EQ(second->GetNode().GetBehaviour<Engine::CanvasGroup>()->Alpha, 1.0f);
    Step(60);  // past the end of the first fade
    EXPECT_TRUE(UITutorialController::IsOpen()) << "the old fade does not close the new step";
    EXPECT_EQ(Done(), (std::vector<TypeTutorial>{TypeTutorial::Inventory, TypeTutorial::Equipment}));
    UITutorialController::Close(0.0f);
    Step();
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(Done(),
              (std::vector<TypeTutorial>{TypeTutorial::Inventory, TypeTutorial::Equipment, TypeTutorial::GoMerge}));
}
