#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {
class Scroll : public UiFixture {
protected:
    // A 400x400 vertical view (x 70..470, y 280..680) over 1000 units of content.
    ScrollView* MakeView() { return Ui::CreateScrollView(*canvas, "List", {400, 400}, {0, 1000}); }
};
}  // namespace

TEST_F(Scroll, DraggingMovesTheContentWithinItsBounds) {
    ScrollView* view = MakeView();
    view->Inertia = false;
    int clicks = 0;
    Button* row = Ui::CreateButton(view->Content->GetNode(), "Row", "", {300, 80}, {0, -100}, {0.5f, 1.0f});
    row->OnClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(view->MaxOffset(), glm::vec2(0, 600));

    // A drag that starts on a button scrolls and does not click it.
    driver.DragFromTo({270, 540}, {270, 690}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(view->Offset().y, 150.0f, 1e-3f);
    // Scrolling never goes past the ends.
    driver.DragFromTo({270, 300}, {270, 1300}, 5);
    EXPECT_NEAR(view->Offset().y, 600.0f, 1e-3f);
    driver.DragFromTo({270, 600}, {270, -900}, 5);
    EXPECT_NEAR(view->Offset().y, 0.0f, 1e-3f);
    // A short press is still a click.
    driver.Click("Row");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scroll, ReleasedContentCoastsThenSettlesOnASnapPoint) {
    ScrollView* view = MakeView();
    view->SnapInterval = {0, 100};
    driver.DragFromTo({270, 400}, {270, 520}, 4);  // fast: 30 units a frame
    float released = view->Offset().y;
    EXPECT_GT(view->Velocity().y, 0.0f);
    driver.Step(3);
    float coasting = view->Offset().y;
    EXPECT_GT(coasting, released);
    driver.Step(240);
    EXPECT_EQ(view->Velocity(), glm::vec2(0, 0));
    float settled = view->Offset().y;
    EXPECT_GT(settled, coasting);
    EXPECT_NEAR(std::fmod(settled, 100.0f), 0.0f, 1e-3f);
    // Hitting the end stops the motion there.
    view->SetVelocity({0, 50000});
    driver.Step(30);
    EXPECT_NEAR(view->Offset().y, 600.0f, 1e-3f);
}

TEST_F(Scroll, ARecyclingListKeepsOnlyTheVisibleCells) {
    ScrollView* view = MakeView();
    view->Inertia = false;
    auto* list = view->GetNode().AddBehaviour<RecyclingList>();
    list->Scroll = Ref<ScrollView>(view);
    list->ItemSize = {400, 90};
    list->Spacing = {0, 10};
    int made = 0;
    list->CreateCell = [&](Node& content) {
        ++made;
        Text* label = Ui::CreateText(content, "Cell", "", 20, {400, 90});
        return &label->GetNode();
    };
    list->BindCell = [](Node& cell, int index) {
        cell.GetBehaviour<Text>()->Content = std::to_string(index);
    };
    list->SetCount(1000);

    // 400 units of view at a pitch of 100: rows 0..4 touch it.
    EXPECT_EQ(made, 5);
    EXPECT_NEAR(view->MaxOffset().y, 1000 * 100 - 10 - 400, 1e-2f);
    ASSERT_NE(list->CellFor(4), nullptr);
    EXPECT_EQ(list->CellFor(4)->GetBehaviour<Text>()->Content, "4");

    view->SetOffset({0, 55000});
    driver.Step();
    EXPECT_EQ(list->CellFor(4), nullptr);
    Node* cell = list->CellFor(552);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetBehaviour<Text>()->Content, "552");
    // The cell sits where item 552 belongs: its top 55200 below the content top.
    UiRect content = view->Content->WorldRect();
    EXPECT_NEAR(content.Max.y - cell->GetBehaviour<RectTransform>()->WorldRect().Max.y, 55200.0f, 1e-2f);
    EXPECT_LE(list->CellCount(), 6u);

    // Shrinking the list clamps the view and parks the cells it no longer needs.
    list->SetCount(3);
    EXPECT_EQ(view->Offset().y, 0.0f);
    int visible = 0;
    for (size_t i = 0; i < view->Content->GetNode().ChildCount(); ++i)
        visible += view->Content->GetNode().Child(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(visible, 3);
}

TEST_F(Scroll, ARecyclingGridFillsRowsOfColumns) {
    ScrollView* view = MakeView();
    auto* grid = view->GetNode().AddBehaviour<RecyclingList>();
    grid->Scroll = Ref<ScrollView>(view);
    grid->Columns = 4;
    grid->ItemSize = {100, 100};
    std::set<int> bound;
    grid->CreateCell = [](Node& content) { return Ui::CreateRect(content, "Cell", {100, 100}); };
    grid->BindCell = [&](Node&, int index) { bound.insert(index); };
    grid->SetCount(30);
    // Rows 0..4 of four: items 0..19.
    EXPECT_EQ(bound.size(), 20u);
    EXPECT_EQ(*bound.rbegin(), 19);
    UiRect first = grid->CellFor(5)->GetBehaviour<RectTransform>()->WorldRect();
    UiRect content = view->Content->WorldRect();
    EXPECT_NEAR(first.Min.x - content.Min.x, 100.0f, 1e-3f);
    EXPECT_NEAR(content.Max.y - first.Max.y, 100.0f, 1e-3f);
}
