// The level-up choice headless: queued openings, offers by level and ownership, picks, re-rolls, the ads
// and tutorial hooks, and choices dropped once the match is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SkillFixture.h"
#include "engine/core/Time.h"
#include "engine/device/KeyValueStore.h"
#include "game/core/ads/AdsMN.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

using namespace SkillTest;
using Vantor::GamePlay::GamePlayController;
using enum Vantor::Skill::TypeSkill;

namespace {

// Drives the choice panel as the game does: OpenPanel only queues a request, Frames lets the panel
// take it up, and button presses then pick or re-roll. Log lines stand in for ads that cannot be
// shown. Static state touched on the way is cleared before and after each test.
class SkillChoice : public SkillFixture {
protected:
    // Points into the scene held by runtime and is not deleted here; it must not be used once
    // runtime is reset.
    UISkillsController* panel = nullptr;

    // Named after the process id so that test programs running at once keep separate stores. As a
    // member initialiser it is ready before the constructor body opens the store in it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantor_skill_choice_" + std::to_string(getpid()));

    SkillChoice() {
        Engine::KeyValueStore::OpenDefault(folder / Engine::KeyValueStore::FILE_NAME);  // the no-ads flag
        // The set of finished tutorials is static and outlives a test. A leftover entry would keep
        // the tutorial from showing over the first choice.
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
        Vantor::Tutorial::TutorialOverlayTemplate::Register();
        BuildSkillScene();
        // The ads manager without an ads service: it answers every show with "not ready".
        runtime->Instantiate("AdsMN", [](Engine::Node& n) { n.AddBehaviour<Core::Ads::AdsMN>(); });
        // Built after the skill scene and the ads manager, both of which the choice reaches while
        // a test runs.
        panel = SkillPanelTemplates::BuildSkillsPanel(*runtime);
        Frames(1);  // first frames of the scene
    }
    // Order matters: the scene goes first while the store is still open, then the store closes,
    // and only then is its folder deleted.
    ~SkillChoice() override {
        runtime.reset();
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
        Engine::KeyValueStore::CloseDefault();
        // The overload with an error code does not throw on failure; an exception leaving a
        // destructor would end the whole test program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Only sets the level that offers and ads are judged by. Tests queue the openings themselves.
    void SetHeroLevel(int level) { GamePlayController::PlayerDataController()->Level = level; }
    // The cards shown, as (skill, level).
    std::vector<std::pair<TypeSkill, int>> Shown() const {
        std::vector<std::pair<TypeSkill, int>> out;
        // Cards without an offer stay in the list with their node switched off, so the active flag
        // decides what counts as shown.
        for (const auto& card : panel->UiSkillDetails)
            if (card->GetNode().ActiveSelf()) out.emplace_back(card->Skill.TypeSkill, card->Skill.Level);
        return out;
    }
    // Goes through the button's click event, the same path as a real press. The index is not
    // checked and must name a card that is currently shown.
    void Pick(int card) { panel->UiSkillDetails[size_t(card)]->BtnChoose->OnClick.Invoke(); }
    // Counts captured log lines starting with the prefix, from the start of the test or the last
    // clearing of lines.
    int Lines(const std::string& prefix) const { return static_cast<int>(TimesOf(prefix).size()); }
};

}  // namespace

// Queues two requests at once and follows both to the end, checking the pause, the counters and
// the strip of owned skills on the way.
TEST_F(SkillChoice, EachRequestOpensOnceWhileThePanelIsClosedAndPausesTheBattle) {
    SetHeroLevel(2);
    panel->OpenPanel();  // two levels gained at once
    panel->OpenPanel();
    EXPECT_FALSE(panel->IsPanelOpen());  // openings wait for the next frame
    Frames(1);
    ASSERT_TRUE(panel->IsPanelOpen());
    // A time scale of 0 stops the battle while frames go on running, which is how the panel still
    // reacts.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Shown().size(), 3u);
    Frames(5);  // the second request waits while the first is open
    EXPECT_TRUE(panel->IsPanelOpen());

    // Read before the pick, since picking closes the panel and the cards no longer tell what was
    // offered.
    auto first = Shown()[0];
    Pick(0);
    EXPECT_FALSE(panel->IsPanelOpen());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(panel->QuantityUpgradeSkill(), 1);
    // Levels count from 0, so a skill picked for the first time is owned at level 0.
    EXPECT_EQ(Owned(hero), (std::vector<SkillBuffer>{{first.first, 0}}));

    Frames(1);
    ASSERT_TRUE(panel->IsPanelOpen());  // the second choice
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // The next line indexes the first icon, so the test must stop here if the strip is empty.
    ASSERT_EQ(panel->UiSkills().size(), 1u);  // the strip shows the skill picked first
    auto* icon = panel->UiSkills()[0].Get();
    EXPECT_EQ(icon->ImgIcon->Cell, "skill_" + Name(first.first));
    // The number of lit pips is the level plus one: at level 0 the first is on and the second is
    // off.
    EXPECT_TRUE(icon->TglLevels[0]->IsOn());
    EXPECT_FALSE(icon->TglLevels[1]->IsOn());
    // Pips past the skill's last level are hidden rather than shown dark.
    EXPECT_FALSE(icon->TglLevels[5]->GetNode().ActiveSelf());
    Pick(2);
    // With both requests used up, further frames must not open the panel again.
    Frames(3);
    EXPECT_FALSE(panel->IsPanelOpen());
    EXPECT_EQ(panel->QuantityUpgradeSkill(), 2);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Collects the offers over many re-rolls and compares them with the set the hero's level and owned
// skills allow.
TEST_F(SkillChoice, OffersAreTheHerosUnlockedSkillsAtTheNextLevelTheyCanReach) {
    // The third argument is a number of levels to add, and a skill not yet owned counts as level
    // -1. Adding 3 therefore ends at level 2, and adding 1 to FireOrb below ends at level 0, so
    // its next offer is level 1.
    SkillMN::IncreasePlayerSkillLevel(SkillMultiDirectionArrow, 3);  // at its last level
    SkillMN::IncreasePlayerSkillLevel(SkillFireOrb, 1);
    auto offersSeen = [&](int level) {
        SetHeroLevel(level);
        panel->OpenPanel();
        Frames(1);
        std::set<std::pair<TypeSkill, int>> seen;
        // Each roll draws three cards from five possible offers, so sixty rolls make it extremely
        // unlikely that one never turns up. Roll is called directly because the button stops for a
        // video after two presses.
        for (int roll = 0; roll < 60; ++roll) {
            for (auto offer : Shown()) seen.insert(offer);
            EXPECT_EQ(Shown().size(), 3u);
            panel->Roll();
        }
        // The pick closes the panel so that the next opening can happen. It also raises whichever
        // skill lies on the first card, which the second half of the test has to allow for.
        Pick(0);
        return seen;
    };
    // KillDrive opens above level 3; Divide is the monsters'; the arrows are at their last level.
    std::set<std::pair<TypeSkill, int>> atThree{{SkillFireOrb, 1},
                                                {SkillIncreaseGoldBonus, 0},
                                                {SkillIncreaseDistanceLootDrop, 0},
                                                {SkillIncreaseHp, 0},
                                                {SkillIncreaseAttackDame, 0}};
    auto seen = offersSeen(3);
    // Equality checks both directions: no allowed offer is left out and no forbidden one slips in.
    EXPECT_EQ(seen, atThree);

    // A card shows the skill at the level it offers.
    SetHeroLevel(4);
    panel->OpenPanel();
    Frames(1);
    std::set<TypeSkill> atFour;
    for (int roll = 0; roll < 60; ++roll) {
        for (const auto& card : panel->UiSkillDetails) {
            // The expected texts come from the skill table itself, so changing the data does not
            // break this check.
            const SkillData& data = SkillMN::GetSkillData(card->Skill.TypeSkill);
            atFour.insert(card->Skill.TypeSkill);
            EXPECT_EQ(card->TxtName->Content, data.Name);
            EXPECT_EQ(card->TxtDescription->Content, data.GetDescription(card->Skill.Level));
            EXPECT_EQ(card->UiSkill->ImgIcon->Cell, data.Icon);
            for (int pip = 0; pip < SkillPanelTemplates::PIPS; ++pip) {
                // Lit pips show the offered level, visible ones the last level. For an offer at
                // level 1 of a skill ending at 2, pips 0 and 1 are lit, pip 2 is dark and the rest
                // are hidden.
                EXPECT_EQ(card->UiSkill->TglLevels[size_t(pip)]->IsOn(), pip <= card->Skill.Level);
                EXPECT_EQ(card->UiSkill->TglLevels[size_t(pip)]->GetNode().ActiveSelf(),
                          pip <= data.GetMaxLevel());
            }
        }
        panel->Roll();
    }
    // Only KillDrive is required, not the exact set: the earlier random pick may have taken
    // FireOrb to its last level and out of the offers.
    EXPECT_TRUE(atFour.count(SkillKillDrive));
}

// Runs the offers down from two to none and checks that an empty choice does not leave the battle
// paused.
TEST_F(SkillChoice, FewOffersShowFewCardsAndNoOfferClosesAtOnce) {
    // Everything the hero may own at level 1 is at its last level but the damage skill, one below it.
    for (auto [skill, delta] : {std::pair{SkillMultiDirectionArrow, 3},
                                {SkillFireOrb, 2},
                                {SkillIncreaseGoldBonus, 3},
                                {SkillIncreaseDistanceLootDrop, 2},
                                {SkillIncreaseHp, 3},
                                {SkillIncreaseAttackDame, 1}})
        SkillMN::IncreasePlayerSkillLevel(skill, delta);
    SetHeroLevel(4);  // and KillDrive, new
    panel->OpenPanel();
    Frames(1);
    // A set, because the order of the cards is random.
    std::set<std::pair<TypeSkill, int>> shown;
    for (auto offer : Shown()) shown.insert(offer);
    EXPECT_EQ(shown,
              (std::set<std::pair<TypeSkill, int>>{{SkillIncreaseAttackDame, 1}, {SkillKillDrive, 0}}));
    EXPECT_FALSE(panel->UiSkillDetails[2]->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->IsUpgradeAllSkill());
    // A re-roll with only two offers must show the same number again and not repeat one to fill
    // the third card.
    panel->Roll();
    EXPECT_EQ(Shown().size(), 2u);

    Pick(0);  // raises one of the two; then both go to their last level
    for (TypeSkill skill : {SkillIncreaseAttackDame, SkillKillDrive}) {
        // Starts at -1, the level of a skill not owned. If the pick took the damage skill,
        // KillDrive is still unowned, and a last level of 2 would need 2 - (-1) = 3 added levels.
        int level = -1;
        for (const auto& owned : Owned(hero))
            if (owned.TypeSkill == skill) level = owned.Level;
        // The skill just picked may already be at its last level, in which case the amount added
        // is 0.
        SkillMN::IncreasePlayerSkillLevel(skill, SkillMN::GetSkillData(skill).GetMaxLevel() - level);
    }
    panel->OpenPanel();
    Frames(1);
    EXPECT_FALSE(panel->IsPanelOpen());  // opened and closed in the same step
    EXPECT_TRUE(panel->IsUpgradeAllSkill());
    // The early close has to restore the time scale too, or the battle would stand still with no
    // panel to resume it.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Presses the real button six times to follow the count through two full rounds.
TEST_F(SkillChoice, TwoFreeRollsThenTwoMoreForEachVideo) {
    SetHeroLevel(3);
    panel->OpenPanel();
    Frames(1);
    EXPECT_EQ(panel->TxtRollCount->Content, "2");
    // The count starts at 2 and is noted after every press: 1, 0, then the press at 0 refills it
    // to 2, and the same again.
    std::vector<int> counts;
    for (int press = 0; press < 6; ++press) {
        panel->BtnRoll->OnClick.Invoke();
        counts.push_back(panel->RollCount());
        EXPECT_EQ(panel->TxtRollCount->Content, std::to_string(panel->RollCount()));
        EXPECT_EQ(Shown().size(), 3u);
    }
    // The third press shows the video and spends nothing; so does the sixth.
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 2, 1, 0, 2}));
    EXPECT_EQ(Lines("Skill choice: no re-rolls left, interstitial video for 2 more"), 2);
    // No video can be shown in this setup, yet the count still goes back to 2, so the new rolls do
    // not depend on the ad having played.
    EXPECT_EQ(Lines("Interstitial video ad is not ready yet."), 2);  // asked of the ads manager
    EXPECT_TRUE(panel->IsPanelOpen());                               // rolling never closes the choice
}

TEST_F(SkillChoice, EveryOpeningOnATenthHeroLevelShowsAnInterstitial) {
    // Level 0 is a multiple of ten as well but must show no ad; 20 and 21 check that the rule
    // repeats and ends right after the tenth level.
    for (auto [level, ads] : {std::pair{0, 0}, {5, 0}, {10, 1}, {20, 1}, {21, 0}}) {
        SCOPED_TRACE(level);
        // Each round counts its own lines only; without this the ads of earlier levels would add
        // up.
        lines.clear();
        SetHeroLevel(level);
        panel->OpenPanel();
        Frames(1);
        EXPECT_EQ(Lines("Skill choice at level"), ads);
        EXPECT_EQ(Lines("Interstitial ad is not ready yet."), ads);
        // An open panel would hold back the next round's request, so it is closed by a pick.
        if (panel->IsPanelOpen()) Pick(0);
    }
}

// Covers the whole life of the tutorial step, from the choice opening to the step being marked as
// done.
TEST_F(SkillChoice, TheTutorialShowsOverTheFirstChoiceAndClosesWithIt) {
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    SetHeroLevel(1);
    // The scene alone must not bring up the tutorial; it waits for a choice.
    Frames(2);
    EXPECT_FALSE(UITutorialController::IsOpen());
    panel->OpenPanel();
    // The first frame opens the choice, and the second leaves time for the tutorial to appear over
    // it.
    Frames(2);
    ASSERT_TRUE(UITutorialController::IsOpen());
    const auto& shown = UITutorialController::Instance()->Shown();
    EXPECT_EQ(shown.TypeTutorial, TypeTutorial::ChooseSkill);
    EXPECT_EQ(shown.Description, Vantor::Tutorial::TutorialSteps::Step(TypeTutorial::ChooseSkill).Text);
    EXPECT_TRUE(shown.HaveHand);
    // Compared by pointer: the highlight must be the container of the cards itself, not one of
    // equal size.
    EXPECT_EQ(shown.HighLight.Get(), panel->UiDetailSkillsContainer->GetBehaviour<Engine::RectTransform>())
        << "the cards are spotlighted";
    Pick(0);
    Frames(2);
    EXPECT_FALSE(UITutorialController::IsOpen());
    // Closing is not enough: the step must also be recorded as done. This is the static record the
    // fixture clears.
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::ChooseSkill));
}

// The first request is open and the second still queued when the match ends, so the pick leads
// straight to the point where the second would open.
TEST_F(SkillChoice, AChoiceQueuedOnceTheMatchIsOverIsDropped) {
    SetHeroLevel(2);
    panel->OpenPanel();
    panel->OpenPanel();
    Frames(1);
    ASSERT_TRUE(panel->IsPanelOpen());
    Vantor::EndGame::UIEndGameController::OpenPanel(false);  // the match ends behind the open choice
    Pick(0);
    Frames(3);
    EXPECT_FALSE(panel->IsPanelOpen());
    // Exactly one line: the queued request is dropped for good and not tried again on the later
    // frames.
    EXPECT_EQ(Lines("Skill choice dropped: the match is over"), 1);
    // Dropping the choice must not open the end panel a second time.
    EXPECT_EQ(EndPanel().OpenCount(), 1);
}

TEST_F(SkillChoice, AChoiceQueuedWhileTheHeroIsDyingIsDropped) {
    SetHeroLevel(2);
    // The test opens no end panel here. Hp at 0 is enough to count the match as over, which covers
    // the time between the fatal hit and the end screen.
    world.GetComponent<StatusComponent>(hero).CurrentStatus.Hp = 0;
    panel->OpenPanel();
    Frames(2);
    EXPECT_FALSE(panel->IsPanelOpen());
    EXPECT_EQ(Lines("Skill choice dropped: the match is over"), 1);
    // A dropped request grants nothing, not even a default skill.
    EXPECT_TRUE(Owned(hero).empty());
}

TEST_F(SkillChoice, AChoiceWithoutAHeroEntityClosesAndResumesTheBattle) {
    SetHeroLevel(2);
    // A default entity refers to no living hero, so the choice fails while it is being opened.
    GamePlayController::PlayerDataController()->PlayerEntity = Ecs::Entity{};
    Engine::LogCapture capture;
    panel->OpenPanel();
    Frames(1);
    EXPECT_FALSE(panel->IsPanelOpen());
    // The failure happens after the request was taken up; unless the time scale returns to 1 the
    // battle would stay paused behind a closed panel.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Skill choice failed: "));
}
