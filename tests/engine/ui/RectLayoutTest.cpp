/*
 * These tests check the rect arithmetic of the UI: anchors and pivots, screen to canvas
 * conversion, layout groups and pivot placement. Each test builds nodes or sets the screen size,
 * then compares results with numbers worked out by hand in canvas units, where y grows upwards.
 * Rects are read back through WorldRect, directly after fields are written or, for layout groups,
 * after an explicit layout pass. The screen size is static state on Canvas, so the test that
 * changes it also puts it back.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// One row of the anchor table. Name serves both as the child node's name and as the message
// printed when a row fails.
struct LayoutCase {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    UiRect Expected;  // inside a parent rect of (100,200)-(300,600)
};

}  // namespace

TEST_F(UiFixture, RectLayoutFollowsAnchorsPivotAndSize) {
    // Size is the anchor span times the parent size, plus SizeDelta. "stretched with inset" spans
    // 200x400, so -20,-40 leaves 180x360 around the centre (200,400). In "centred and offset" the
    // pivot lands at (200,400) + (10,-20) = (210,380), and half of 50x40 on each side gives
    // (185,360)-(235,400).
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}, {{175, 380}, {225, 420}}},
        {"centred and offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {50, 40},
         {{185, 360}, {235, 400}}},
        {"top-left pivot at top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 10}, {{105, 585}, {125, 595}}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 220}, {290, 580}}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, {{100, 550}, {300, 600}}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}, {{270, 200}, {300, 230}}},
    };
    // The last argument ties the parent to the canvas's bottom-left corner, so its position is
    // also its Min and its Max is (300,600). The expected rects depend on these numbers.
    Node* parent = Ui::CreateRect(*canvas, "Parent", {200, 400}, {100, 200}, {0, 0});
    for (const auto& c : cases) {
        Node* child = Ui::CreateRect(*parent, c.Name, {0, 0});
        auto* rt = child->GetBehaviour<RectTransform>();
        rt->AnchorMin = c.AnchorMin;
        rt->AnchorMax = c.AnchorMax;
        rt->Pivot = c.Pivot;
        rt->AnchoredPosition = c.Position;
        rt->SizeDelta = c.SizeDelta;
        // No layout pass runs between the writes and this read, so WorldRect has to reflect the
        // fields as they are now.
        UiRect r = rt->WorldRect();
        EXPECT_NEAR(r.Min.x, c.Expected.Min.x, 1e-3f) << c.Name;
        EXPECT_NEAR(r.Min.y, c.Expected.Min.y, 1e-3f) << c.Name;
        EXPECT_NEAR(r.Max.x, c.Expected.Max.x, 1e-3f) << c.Name;
        EXPECT_NEAR(r.Max.y, c.Expected.Max.y, 1e-3f) << c.Name;
    }
    // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
    auto corners = parent->GetBehaviour<RectTransform>()->WorldCorners();
    EXPECT_EQ(corners[0], glm::vec2(100, 200));
    EXPECT_EQ(corners[1], glm::vec2(100, 600));
    EXPECT_EQ(corners[2], glm::vec2(300, 600));
    EXPECT_EQ(corners[3], glm::vec2(300, 200));
}

TEST_F(UiFixture, ScreenAndCanvasConvertAtAnyWindowSize) {
    // At the reference size canvas units are pixels, with y flipped.
    EXPECT_EQ(Canvas::ScreenToCanvas({0, 0}), glm::vec2(0, 960));
    EXPECT_EQ(Canvas::ScreenToCanvas({540, 960}), glm::vec2(540, 0));
    // A window twice as large: one canvas unit is two pixels; a wider window shows more canvas width.
    Canvas::SetScreenSize({1080, 1920});
    // 1920 / 960 = 2, and 1080 / 540 gives the same, so this size can't tell which axis sets the
    // scale. The next size can.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 2.0f);
    EXPECT_EQ(Canvas::ScreenToCanvas({1080, 0}), glm::vec2(540, 960));
    Canvas::SetScreenSize({1280, 960});
    // The scale follows the height: 960 / 960 = 1, whereas the width would give 1280 / 540, about
    // 2.37.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.0f);
    EXPECT_EQ(Canvas::ScreenCanvasRect().Max, glm::vec2(1280, 960));
    glm::vec2 p{123.0f, 456.0f};
    EXPECT_EQ(Canvas::CanvasToScreen(Canvas::ScreenToCanvas(p)), p);
    // A size of zero is what the fixture starts with, and it selects the 540x960 reference size.
    Canvas::SetScreenSize({0, 0});
}

TEST_F(UiFixture, LayoutGroupsPlaceActiveChildrenInOrder) {
    // The height of 10 is only a start value; FitContent replaces it. The anchor at the top left
    // puts the column's top at y = 960.
    Node* column = Ui::CreateRect(*canvas, "Column", {200, 10}, {0, 0}, {0, 1});
    auto* vertical = column->AddBehaviour<VerticalLayoutGroup>();
    vertical->Padding = {10, 10, 5, 5};
    vertical->Spacing = 4;
    vertical->FitContent = true;
    Node* a = Ui::CreateRect(*column, "A", {100, 30});
    // Far taller than the rest, so counting it by mistake would show at once: the column would be
    // 568 high instead of 64.
    Node* hidden = Ui::CreateRect(*column, "Hidden", {100, 500});
    Node* b = Ui::CreateRect(*column, "B", {180, 20});
    hidden->SetActive(false);

    Node* grid = Ui::CreateRect(*canvas, "Grid", {330, 400}, {0, 0}, {1, 1});
    auto* cells = grid->AddBehaviour<GridLayoutGroup>();
    cells->CellSize = {100, 50};
    cells->CellSpacing = {10, 5};
    for (int i = 0; i < 4; ++i) Ui::CreateRect(*grid, "Cell" + std::to_string(i), {1, 1});
    // The groups are laid out here without stepping a frame; the rects below are read after it.
    UiSystem::Layout(app.GetRuntime());

    // The column sized itself: padding 5 + 30 + 4 + 20 + padding 5.
    EXPECT_FLOAT_EQ(column->GetBehaviour<RectTransform>()->WorldRect().Size().y, 64.0f);
    UiRect ra = a->GetBehaviour<RectTransform>()->WorldRect();
    UiRect rb = b->GetBehaviour<RectTransform>()->WorldRect();
    // A spans y 925..955, and B starts one spacing lower, at 921.
    EXPECT_EQ(ra.Max.y, 960.0f - 5.0f);
    EXPECT_EQ(rb.Max.y, ra.Min.y - 4.0f);
    EXPECT_EQ(ra.Min.x, 10.0f + 40.0f);  // centred across: (180 inner - 100) / 2
    // Three columns fit in 330: the fourth cell starts the second row.
    UiRect c3 = grid->Find("Cell3")->GetBehaviour<RectTransform>()->WorldRect();
    UiRect c2 = grid->Find("Cell2")->GetBehaviour<RectTransform>()->WorldRect();
    UiRect g = grid->GetBehaviour<RectTransform>()->WorldRect();
    // Three cells need 3 * 100 + 2 * 10 = 320 units and a fourth would need 430. The column pitch
    // is 110, so the third cell starts at 220; the row pitch is 50 + 5 = 55.
    EXPECT_EQ(c2.Min.x, g.Min.x + 220.0f);
    EXPECT_EQ(c3.Min.x, g.Min.x);
    EXPECT_EQ(c3.Max.y, g.Max.y - 55.0f);
    // The cells were created as 1x1, so this size comes from the group's CellSize.
    EXPECT_EQ(c3.Size(), glm::vec2(100, 50));
}

TEST_F(UiFixture, AWidgetsPivotCanBePlacedAnywhereOnItsCanvas) {
    Node* parent = app.GetRuntime().CreateNode("parent", canvas);
    auto* outer = parent->AddBehaviour<RectTransform>();
    outer->Place({0, 0}, {200, 100}, {30, 40});
    Node* child = app.GetRuntime().CreateNode("child", parent);
    auto* inner = child->AddBehaviour<RectTransform>();
    inner->Place({1, 1}, {20, 20}, {-5, -5});
    child->LocalScale = {3, 3, 1};  // its own scale does not move the pivot
    // The child's anchor is the parent's top-right corner, (230,140), and the offset of -5,-5
    // brings the pivot to (225,135).
    EXPECT_EQ(inner->PivotPosition(), glm::vec2(30 + 200 - 5, 40 + 100 - 5));
    inner->SetPivotPosition({10, 20});
    EXPECT_EQ(inner->PivotPosition(), glm::vec2(10, 20));
    // The pivot is the child's top-right corner, so the rect extends left and down from it by the
    // scaled size, 20 * 3 = 60.
    EXPECT_EQ(inner->WorldRect().Min, glm::vec2(10 - 60, 20 - 60));
}
