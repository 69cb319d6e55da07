/*
 * Exercises the tutorial hints on a signed-in account. Hints are opened and closed by kind through
 * static calls, and the tests watch the manager's open cards, the account's stored "Tutorials"
 * entry and the log. The fixture signs in first, then builds a small node tree with the manager on
 * its root and a container for the cards. Closing an open hint stores its kind on the account,
 * which keeps that kind from opening again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UITutorialMN.h"
#include "tests/support/AccountFixture.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Core::Tutorial::TutorialData;
using Core::Tutorial::TypeTutorial;
using Core::Tutorial::UITutorialMN;

namespace {

class TutorialHints : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Core::PlayFab::PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        CreateManagers(settings);
        // Waits for both the login and a non-empty name before the manager is added.
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
        Node* root = App->GetRuntime().CreateNode("Hints");
        container = App->GetRuntime().CreateNode("Container", root);
        App->GetRuntime().CreateNode("Other", container);  // a sibling the cards go in front of
        manager = root->AddBehaviour<UITutorialMN>();
        manager->SetContainer(container);
        Step();
    }
    // An account without a "Tutorials" entry gives an empty string.
    std::string StoredDone() {
        auto stored = Stored();
        auto it = stored.find("Tutorials");
        return it == stored.end() ? std::string() : it->second.Value;
    }

    Node* container = nullptr;
    UITutorialMN* manager = nullptr;
};

}  // namespace

TEST_F(TutorialHints, AHintShowsUntilItIsClosedOnce) {
    UITutorialMN::OpenTutorial(TypeTutorial::Gift);
    UITutorialMN::OpenTutorial(TypeTutorial::Gift);
    ASSERT_EQ(manager->OpenCards().size(), 1u) << "one card per kind";
    Node* card = &manager->OpenCards()[0]->GetNode();
    EXPECT_EQ(container->Child(0), card) << "first among its siblings";
    EXPECT_EQ(manager->OpenCards()[0]->TutorialInfo.Content, "Open the gift for a reward");

    UITutorialMN::OpenTutorial(TypeTutorial::MoveMobile);
    UITutorialMN::CloseTutorial(TypeTutorial::MoveMobile, 0.0f);
    // The stored list follows the order of closing, so Gift comes after MoveMobile although it was
    // opened first.
    UITutorialMN::CloseTutorial(TypeTutorial::Gift, 0.25f);
    EXPECT_TRUE(manager->OpenCards().empty());
    ASSERT_TRUE(StepUntil([&] { return StoredDone() == R"(["MoveMobile","Gift"])"; })) << StoredDone();

    // The card goes after a quarter second of game time.
    Ref<Node> closing(card);
    // Twelve steps of 0.02 s stay under the 0.25 s delay; two more reach 0.28 s.
    Step(12);  // 0.24 s
    EXPECT_TRUE(closing.IsAlive());
    Step(2);
    EXPECT_FALSE(closing.IsAlive());

    UITutorialMN::OpenTutorial(TypeTutorial::Gift);
    EXPECT_TRUE(manager->OpenCards().empty()) << "done on this account";
    UITutorialMN::OpenTutorial(TypeTutorial::Teleport);
    EXPECT_EQ(manager->OpenCards().size(), 1u);
}

TEST_F(TutorialHints, ClosingWithoutAnOpenCardOrAMissingRowChangesNothing) {
    UITutorialMN::CloseTutorial(TypeTutorial::Teleport, 0.0f);
    Step(5);
    EXPECT_EQ(StoredDone(), "");
    EXPECT_FALSE(PlayFabMN::Data().UserData.count("Tutorials"));

    // With Gift as the only row, ButtonBuild has nothing to show: opening it logs the kind's
    // number and adds no card.
    TutorialData only;
    only._tutorialInfos = {{TypeTutorial::Gift, "gift", ""}};
    manager->SetTutorialData(only);
    LogCapture log;
    UITutorialMN::OpenTutorial(TypeTutorial::ButtonBuild);
    EXPECT_TRUE(manager->OpenCards().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No hint of kind 5"));
}

TEST_F(TutorialHints, WithoutAManagerNothingHappens) {
    // The step after Destroy lets the manager go before the static calls, which must then store
    // nothing.
    manager->GetNode().Destroy();
    Step();
    UITutorialMN::OpenTutorial(TypeTutorial::Gift);
    UITutorialMN::CloseTutorial(TypeTutorial::Gift, 0.0f);
    Step(5);
    EXPECT_EQ(StoredDone(), "");
}
