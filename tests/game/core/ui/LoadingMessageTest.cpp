/*
 * Tests the loading overlay and the message popup, which are both driven through static calls that
 * act on a manager in the scene. The loading manager looks up a template by kind, builds an
 * overlay under its panel and keeps it after closing, so that the same kind can be shown again
 * without building. The popup collects written pieces and copies them to its label when shown.
 * Overlay templates sit in a global registry, so each test that registers some clears them at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/LoadingOverlayTemplates.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/core/ui/UIMessageMN.h"

using namespace Engine;
using Core::Loading::TypeLoading;
using Core::Loading::UILoadingMN;
using Core::UI::PanelTemplates;
using Core::UI::UIMessageMN;

namespace {

class LoadingOverlay : public ::testing::Test {
protected:
    LoadingOverlay() {
        // The templates build nothing and only count, so the counter tells a reused overlay from a
        // new one.
        for (const char* name : {"SceneOverlay", "LoginOverlay"})
            PanelTemplates::Register(name, {name, [this](Node&) { ++built; }});
        Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Loading", 100);
        panel = Ui::CreateRect(*canvas, "Panel", {540, 960});
        manager = canvas->AddBehaviour<UILoadingMN>();
        manager->PanelLoading = Ref<Node>(panel);
        // Only two kinds get a template. The others are left out so that a test can ask for a kind
        // the table does not know.
        manager->Data.TypeLoadings = {{TypeLoading::SceneLoading, "SceneOverlay"},
                                      {TypeLoading::LoginLoading, "LoginOverlay"}};
    }
    // The registered builders capture this fixture, so they must not outlive it.
    ~LoadingOverlay() override { PanelTemplates::Clear(); }

    App app;
    Node* panel = nullptr;
    UILoadingMN* manager = nullptr;
    int built = 0;
};

}  // namespace

// Opening with no argument means SceneLoading, so the later call that names this kind finds the
// same overlay. Closing hides the panel only, and the count stays at 1.
TEST_F(LoadingOverlay, TheSameKindReusesItsOverlay) {
    UILoadingMN::OpenLoading();
    Node* overlay = manager->CurrentLoading();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsChildOf(*panel));
    EXPECT_TRUE(panel->ActiveSelf());
    UILoadingMN::CloseLoading();
    EXPECT_FALSE(panel->ActiveSelf());
    UILoadingMN::OpenLoading(TypeLoading::SceneLoading);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(manager->CurrentLoading(), overlay);
    EXPECT_EQ(built, 1);
}

TEST_F(LoadingOverlay, AnotherKindReplacesTheOverlay) {
    UILoadingMN::OpenLoading(TypeLoading::SceneLoading);
    // A Ref can still be asked whether its node is alive after the node is destroyed, which a
    // plain pointer could not.
    Ref<Node> first(manager->CurrentLoading());
    UILoadingMN::OpenLoading(TypeLoading::LoginLoading);
    // Gives the runtime a frame to carry out the removal of the replaced overlay.
    app.Step(0.016f);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(manager->CurrentTypeLoading(), TypeLoading::LoginLoading);
    EXPECT_NE(manager->CurrentLoading(), nullptr);
    EXPECT_EQ(built, 2);

    // A kind without a template shows the panel and keeps the overlay there is, with a log line.
    LogCapture log;
    UILoadingMN::CloseLoading();
    UILoadingMN::OpenLoading(TypeLoading::SavingPopup);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Loading overlay of kind 11 has no template"));
    EXPECT_TRUE(panel->ActiveSelf());
    // The failed request must not change the recorded kind, since the login overlay is still the
    // one in place.
    EXPECT_EQ(manager->CurrentTypeLoading(), TypeLoading::LoginLoading);
}

// Covers the calls made out of order: closing before any opening, opening with None, and opening
// or closing after the manager is gone.
TEST_F(LoadingOverlay, ClosingFirstOrWithoutAManagerDoesNothingElse) {
    UILoadingMN::CloseLoading();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(manager->CurrentLoading(), nullptr);
    EXPECT_EQ(manager->CurrentTypeLoading(), TypeLoading::None);
    // None on a fresh manager shows the bare panel.
    UILoadingMN::OpenLoading(TypeLoading::None);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(built, 0);

    // After this frame the static calls find no manager. They must return without a crash and
    // without building an overlay.
    manager->GetNode().Destroy();
    app.Step(0.016f);
    UILoadingMN::OpenLoading();
    UILoadingMN::CloseLoading();
    EXPECT_EQ(built, 0);
}

// Uses the manager's default table and the game's own templates in place of the fixture's, so a
// name that differs between the two shows up here.
TEST(LoadingData, TheShippedTableNamesTheShippedOverlay) {
    App app;
    Core::Loading::RegisterLoadingOverlayTemplates();
    Node* root = app.GetRuntime().Instantiate("Loading", [](Node& n) {
        n.AddBehaviour<Canvas>();
        n.AddBehaviour<UILoadingMN>()->PanelLoading = Ref<Node>(Ui::CreateRect(n, "Panel", {540, 960}));
    });
    auto* manager = root->GetBehaviour<UILoadingMN>();
    ASSERT_NE(manager->Data.TemplateFor(TypeLoading::SceneLoading), nullptr);
    UILoadingMN::OpenLoading();
    ASSERT_NE(manager->CurrentLoading(), nullptr);
    ASSERT_NE(manager->CurrentLoading()->Find("Label"), nullptr);
    EXPECT_EQ(manager->CurrentLoading()->Find("Label")->GetBehaviour<Text>()->Content, "Loading...");
    // There is no fixture here to empty the global registry, so the test does it itself.
    PanelTemplates::Clear();
}

TEST(MessagePopup, ShowsWrittenPiecesAndHidesTheCloseButtonOnAsk) {
    App app;
    Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Message", 50);
    Node* panel = Ui::CreateRect(*canvas, "Panel", {400, 300});
    Text* label = Ui::CreateText(*panel, "Text", "", 30, {380, 200});
    Button* close = Ui::CreateButton(*panel, "Close", "OK", {100, 60}, {0, -100});
    // Starts hidden, so that ShowMessage is what makes it visible.
    panel->SetActive(false);
    auto* popup = canvas->AddBehaviour<UIMessageMN>();
    popup->Panel = Ref<Node>(panel);
    popup->TxtMessage = Ref<Text>(label);
    popup->BtnClose = Ref<Button>(close);

    // Pieces are joined exactly as written, so the space between the words has to come from the
    // first piece.
    UIMessageMN::WriteMessage("Saving ");
    UIMessageMN::WriteMessage("failed");
    UIMessageMN::ShowMessage();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(label->Content, "Saving failed");
    // Showing without arguments keeps the label's own size of 30 and leaves the close button
    // visible.
    EXPECT_EQ(label->FontSize, 30.0f);
    EXPECT_TRUE(close->GetNode().ActiveSelf());

    UIMessageMN::ClearMessage();
    EXPECT_EQ(popup->Message(), "");
    // Clearing empties the collected text only. The label keeps what it showed until the next
    // ShowMessage.
    EXPECT_EQ(label->Content, "Saving failed");

    // Passing false hides the close button, so the popup stays up until code calls CloseMessage.
    UIMessageMN::ShowMessage("Please wait", 44, false);
    EXPECT_EQ(label->Content, "Please wait");
    EXPECT_EQ(label->FontSize, 44.0f);
    EXPECT_FALSE(close->GetNode().ActiveSelf());
    UIMessageMN::CloseMessage();
    EXPECT_FALSE(panel->ActiveSelf());
}
