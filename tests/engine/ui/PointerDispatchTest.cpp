#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class PointerDispatch : public UiFixture {
protected:
    // A button that counts its events.
    Button* Counted(Node& parent, std::string name, glm::vec2 size, glm::vec2 pos, int& clicks) {
        Button* button = Ui::CreateButton(parent, std::move(name), "", size, pos);
        button->OnClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

// Widgets that fail in one step each: drawing, hit testing, laying out their children.
struct BrokenDrawing : Graphic {
    void Emit(UiDrawList&, const UiRect&, const UiDrawCommand&) const override {
        throw std::runtime_error("no sprite");
    }
};
struct BrokenHitTest : Graphic {
    void Emit(UiDrawList&, const UiRect&, const UiDrawCommand&) const override {}
    bool HitTest(glm::vec2, const UiRect&) const override { throw std::runtime_error("no shape"); }
};
struct BrokenLayout : LayoutGroup {
    bool Apply(const UiRect&) override { throw std::runtime_error("no room"); }
};

}  // namespace

// One failing widget costs only its own step: the rest of the canvas is laid out, drawn and clickable.
TEST_F(PointerDispatch, AWidgetThatThrowsStopsOnlyItsOwnStep) {
    LogCapture log;
    int clicks = 0;
    Counted(*canvas, "Button", {200, 80}, {0, 0}, clicks);
    Node* row = app.GetRuntime().CreateNode("Broken", canvas);
    row->AddBehaviour<RectTransform>();
    row->AddBehaviour<BrokenLayout>();
    row->AddBehaviour<BrokenDrawing>()->RaycastTarget = false;
    Node* cover = app.GetRuntime().CreateNode("Cover", canvas);
    cover->AddBehaviour<RectTransform>();
    cover->AddBehaviour<BrokenHitTest>();  // the whole canvas, above the button
    Ui::CreateText(*canvas, "Title", "Vantor", 40, {300, 60});

    driver.ClickAt({270, 480});
    EXPECT_EQ(clicks, 1);
    const auto& draws = UiSystem::DrawList().Commands();
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](auto& d) { return d.Text == "Vantor"; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no room"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no shape"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "on 'Broken'"));
}

TEST_F(PointerDispatch, AClickFiresOnReleaseOverTheSameButtonOnly) {
    int clicks = 0, downs = 0, ups = 0;
    Button* button = Counted(*canvas, "Button", {200, 80}, {0, 0}, clicks);
    button->OnDown.AddListener([&] { ++downs; });
    button->OnUp.AddListener([&] { ++ups; });

    ASSERT_TRUE(driver.Click("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Pressed on the button, released beside it: down and up, no click.
    driver.PointerDown({270, 480});
    driver.PointerMove({20, 20});
    driver.PointerUp();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);

    // Pressed beside it, released on it: nothing at all.
    driver.PointerDown({20, 20});
    driver.PointerMove({270, 480});
    driver.PointerUp();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);

    button->Interactable = false;
    driver.Click("Button");
    EXPECT_EQ(clicks, 1);

    // A press and release inside one frame (a fast tap) still clicks.
    button->Interactable = true;
    Input::FeedPointerMove(Canvas::CanvasToScreen({270, 480}));
    Input::FeedPointerButton(true);
    Input::FeedPointerButton(false);
    UiSystem::ProcessPointer(app.GetRuntime());
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerDispatch, AFailingClickListenerDoesNotStopTheOthers) {
    LogCapture log;
    int later = 0;
    Button* button = Ui::CreateButton(*canvas, "Button", "", {200, 80});
    button->OnClick.AddListener([] { throw std::runtime_error("shop offline"); });
    button->OnClick.AddListener([&] { ++later; });
    driver.Click("Button");
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shop offline"));
}

TEST_F(PointerDispatch, TheTopmostTargetGetsThePointer) {
    int below = 0, above = 0, otherCanvas = 0;
    Counted(*canvas, "Below", {200, 200}, {0, 0}, below);
    Counted(*canvas, "Above", {100, 100}, {0, 0}, above);
    // A label drawn on top takes no hits, so the button under it still works.
    Ui::CreateText(*canvas, "Label", "Tap", 30, {300, 300});

    driver.ClickAt({270, 480});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    driver.ClickAt({270 + 80, 480});
    EXPECT_EQ(below, 1);

    // A canvas with a higher sort order is on top even though it was made later or earlier.
    Node* top = Ui::CreateCanvas(app.GetRuntime(), "Popup", 10);
    Counted(*top, "Cover", {540, 960}, {0, 0}, otherCanvas);
    driver.ClickAt({270, 480});
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(above, 1);
    top->GetBehaviour<Canvas>()->SortOrder = -1;
    driver.ClickAt({270, 480});
    EXPECT_EQ(above, 2);

    // A hidden node neither draws nor takes hits.
    driver.Find("Above")->SetActive(false);
    driver.ClickAt({270, 480});
    EXPECT_EQ(below, 2);
}

TEST_F(PointerDispatch, CanvasGroupsLockAndPassThrough) {
    int below = 0, inside = 0;
    Counted(*canvas, "Below", {300, 300}, {0, 0}, below);
    Node* panel = Ui::CreateRect(*canvas, "Panel", {300, 300});
    auto* group = panel->AddBehaviour<CanvasGroup>();
    Counted(*panel, "Inside", {300, 300}, {0, 0}, inside);

    driver.Click("Canvas/Panel/Inside");
    EXPECT_EQ(inside, 1);

    // Not interactable: the widgets below ignore the pointer but still take it from what is under them.
    group->Interactable = false;
    driver.Click("Canvas/Panel/Inside");
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(below, 0);

    // Not blocking: the pointer goes through to what is under the group.
    group->Interactable = true;
    group->BlocksRaycasts = false;
    driver.Click("Canvas/Panel/Inside");
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(below, 1);

    // Alpha multiplies the draws below the group.
    group->Alpha = 0.5f;
    driver.Step();
    const auto& draws = UiSystem::DrawList().Commands();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].Color.a, 1.0f);
    EXPECT_FLOAT_EQ(draws[1].Color.a, 0.5f);
}

TEST_F(PointerDispatch, AModalBlockerLetsThePointerThroughItsHoleOnly) {
    int target = 0, other = 0, blocked = 0;
    Button* shown = Counted(*canvas, "Target", {100, 100}, {0, 200}, target);
    Counted(*canvas, "Other", {100, 100}, {0, -200}, other);
    ModalBlocker* blocker = Ui::CreateBlocker(*canvas, "Blocker");
    blocker->OnBlockedClick.AddListener([&] { ++blocked; });

    driver.Click("Target");
    driver.Click("Other");
    EXPECT_EQ(target + other, 0);
    EXPECT_EQ(blocked, 2);

    blocker->SetHole(shown->GetNode().GetBehaviour<RectTransform>());
    driver.Click("Target");
    driver.Click("Other");
    EXPECT_EQ(target, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(blocked, 3);

    // The dimming is drawn around the hole, never over it.
    driver.Step();
    UiRect hole = shown->GetNode().GetBehaviour<RectTransform>()->WorldRect();
    int bands = 0;
    for (const auto& draw : UiSystem::DrawList().Commands()) {
        if (draw.Color != blocker->Color) continue;
        ++bands;
        UiRect overlap = draw.Rect.Intersect(hole);
        EXPECT_TRUE(overlap.Size().x <= 0 || overlap.Size().y <= 0);
    }
    EXPECT_EQ(bands, 4);
}

TEST_F(PointerDispatch, TheDrawListKeepsDrawOrderAndItsStorage) {
    Image* back = Ui::CreateImage(*canvas, "Back", {540, 960}, {0, 0}, {0, 0, 1, 1}, "ui/panel");
    back->Cell = "frame";
    Image* bar = Ui::CreateImage(back->GetNode(), "Bar", {200, 20}, {0, 0}, {1, 0, 0, 1});
    bar->FillAmount = 0.25f;
    Ui::CreateText(*canvas, "Title", "Vantor", 40, {300, 60});
    driver.Step();
    const auto& draws = UiSystem::DrawList().Commands();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].Sprite, "ui/panel");
    EXPECT_EQ(draws[0].Cell, "frame");
    EXPECT_FLOAT_EQ(draws[1].Fill, 0.25f);
    EXPECT_EQ(draws[2].Kind, UiDrawKind::Text);
    EXPECT_EQ(draws[2].Text, "Vantor");
    EXPECT_EQ(draws[2].FontSize, 40.0f);

    const UiDrawCommand* storage = draws.data();
    driver.Step(10);
    EXPECT_EQ(UiSystem::DrawList().Commands().data(), storage);
    EXPECT_EQ(UiSystem::DrawList().Size(), 3u);
}
