// The hub's view bases: the detail popup's four modes and its callbacks, and the inventory grid padded to
// whole rows on a recycling list.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "game/main/base/UIBaseDetail.h"
#include "game/main/base/UICellInventory.h"
#include "game/main/base/UIInventory.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vantor::MainBase;
using Vantor::Shop::TypePrice;

namespace {

// A cell that shows its datum as text ("-" when empty) and is clicked through a button.
class TextCell : public Engine::Behaviour {
public:
    // Shown keeps the last text bound to the cell, so a test can read what the grid put there
    // without drawing anything.
    std::string Shown;
    // Set by the row in SetElement; the tests call it directly on a bound cell in place of a
    // pointer click.
    std::function<void(TextCell&)> OnClick;
};

class TextRow : public UICellInventory<TextCell, std::string> {
protected:
    // The datum arrives as a pointer because padding cells have none: null means the cell lies
    // past the end of the source. The cell still gets its click action in that case.
    void SetElement(TextCell& component, const std::string* data, const Action& action) override {
        component.Shown = data ? *data : "-";
        component.OnClick = action;
    }
};

// Ties datum, cell and row types together and adds no behaviour, so what the grid test sees comes
// from the base templates.
class TextGrid : public UIInventory<std::string, TextCell, TextRow> {};

class TextDetail : public UIBaseDetail<std::string> {
public:
    std::string Data;

protected:
    // Copies the datum, which lets the test compare it after the open call has returned.
    void SetUp(const std::string& data) override { Data = data; }
};

class ViewBasesTest : public UiFixture {};

// Each text is its own index, so with five cells to a row the cell at row r, column c must read r
// * 5 + c.
std::vector<std::optional<std::string>> Texts(int count) {
    std::vector<std::optional<std::string>> texts;
    for (int i = 0; i < count; ++i) texts.push_back(std::to_string(i));
    return texts;
}

}  // namespace

TEST_F(ViewBasesTest, TheGridPadsToWholeRowsAndBindsOnlyVisibleRows) {
    Engine::ScrollView* view = Engine::Ui::CreateScrollView(*canvas, "Grid", {500, 400}, {0, 0});
    auto* list = view->GetNode().AddBehaviour<Engine::RecyclingList>();
    list->Scroll = Engine::Ref<Engine::ScrollView>(view);
    // A row is 500 wide for five cells of 100, and its height equals the CellViewSize given to the
    // grid below.
    list->ItemSize = {500, 100};
    auto* grid = canvas->AddBehaviour<TextGrid>();
    grid->Scroller = Engine::Ref<Engine::RecyclingList>(list);
    grid->CellViewSize = 100;
    // Builds one row with its five cells. The cells are added to UIElements in column order, which
    // is what lets the test address a column by index.
    grid->PrefabUICellInventory = [](Engine::Node& content) {
        Engine::Node* node = Engine::Ui::CreateRect(content, "Row", {500, 100});
        auto* row = node->AddBehaviour<TextRow>();
        for (int i = 0; i < 5; ++i)
            row->UIElements.emplace_back(Engine::Ui::CreateRect(*node, "Cell", {100, 100})->AddBehaviour<TextCell>());
        return row;
    };
    std::string clicked;
    grid->OnClick = [&](TextCell& cell) { clicked = cell.Shown; };

    // Count is the source size, Entries the size after padding, and Rows is Entries divided by the
    // five cells of a row.
    struct Case {
        int Count;
        size_t Entries;
        int Rows;
    };
    // 12 is filled up to 15 and makes 3 rows, 10 is already whole and gets no extra row, 0 stays
    // without rows, and 1 still takes a full row of 5.
    for (const Case c : {Case{12, 15, 3}, Case{10, 10, 2}, Case{0, 0, 0}, Case{1, 5, 1}}) {
        auto source = Texts(c.Count);
        grid->SetUp(source);
        EXPECT_EQ(source.size(), size_t(c.Count));  // the caller's list is left alone
        EXPECT_EQ(grid->Items().size(), c.Entries) << c.Count;
        EXPECT_EQ(grid->GetNumberOfCells(), c.Rows) << c.Count;
        EXPECT_EQ(list->Count(), c.Rows);
    }

    // 60 entries are 12 rows, of which the 400-unit view holds 4.
    grid->SetUp(Texts(58));
    driver.Step();
    // Rows 0 to 3 fill the 400 units, so row 3 must have a view, while row 5 starts at 500 and
    // must have none.
    ASSERT_NE(grid->GetCellView(3), nullptr);
    EXPECT_EQ(grid->GetCellView(5), nullptr);
    // Row 1, column 2 is entry 1 * 5 + 2 = 7.
    TextCell* cell = grid->GetCellView(1)->UIElements[2].Get();
    EXPECT_EQ(cell->Shown, "7");
    cell->OnClick(*cell);
    EXPECT_EQ(clicked, "7");
    // The 12 rows are 1200 units high, so an offset of 800 already reaches the end. Row 11 spans
    // 1100 to 1200 and is in view at 800 as well as at 1000.
    view->SetOffset({0, 1000});
    driver.Step();
    ASSERT_NE(grid->GetCellView(11), nullptr);
    // 11 * 5 + 2 = 57 is the last of the 58 texts, so the next column is the first padding cell.
    EXPECT_EQ(grid->GetCellView(11)->UIElements[2].Get()->Shown, "57");
    EXPECT_EQ(grid->GetCellView(11)->UIElements[3].Get()->Shown, "-");  // padding shows the empty look
    // A new set-up starts again from the first row.
    grid->SetUp(Texts(58));
    EXPECT_EQ(view->Offset().y, 0.0f);
}

TEST_F(ViewBasesTest, TheDetailShowsTheButtonOfItsModeAndCallsWhatIsSetAtClickTime) {
    auto button = [&](const char* name, float y) {
        // The name is passed twice, and the same string is what the driver is given later to click
        // the button.
        return Engine::Ref<Engine::Button>(Engine::Ui::CreateButton(*canvas, name, name, {200, 60}, {0, y}));
    };
    auto equip = button("Equip", 300), unEquip = button("UnEquip", 200), buy = button("Buy", 100);
    auto close = button("Close", 0);
    auto* price = Engine::Ui::CreateText(*canvas, "Price", "", 20, {200, 40}, {0, -100});
    auto* priceIcon = Engine::Ui::CreateImage(*canvas, "PriceIcon", {40, 40}, {0, -150});
    TextDetail* detail = nullptr;
    app.GetRuntime().Instantiate("Detail", [&](Engine::Node& n) {
        detail = n.AddBehaviour<TextDetail>();
        detail->BtnEquip = equip;
        detail->BtnUnEquip = unEquip;
        detail->BtnBuy = buy;
        detail->BtnCloses = {close};
        detail->TxtPrice = Engine::Ref<Engine::Text>(price);
        detail->ImgPrice = Engine::Ref<Engine::Image>(priceIcon);
        // Diamond is the one price type given a sprite here, and the one the buy case below uses.
        detail->SpritesTypePrice = {{TypePrice::Diamond, "icon_diamond"}};
    });
    // The flags stand in the order equip, unequip, buy.
    auto shown = [&] {
        return std::vector<bool>{equip->GetNode().ActiveSelf(), unEquip->GetNode().ActiveSelf(), buy->GetNode().ActiveSelf()};
    };
    // Closed first, so that the open state checked next can come only from the open call.
    detail->Close();
    detail->OpenForEquip("sword");
    EXPECT_TRUE(detail->IsOpen());
    EXPECT_EQ(detail->Data, "sword");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The popup is not closed between modes: each open call must also hide the button left by the
    // mode before it.
    detail->OpenForUnEquip("cap");
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    detail->OpenForInfo("axe");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    detail->OpenForBuy("plate", TypePrice::Diamond, 1249.6f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // 1249.6 is rounded to 1250 before the separator goes in; cutting off the fraction would give
    // 1,249.
    EXPECT_EQ(price->Content, "1,250");
    EXPECT_EQ(priceIcon->Sprite, "icon_diamond");
    // 999 and 1000 stand on either side of the first separator, and 1234567 needs two. A float
    // holds these values exactly, so no rounding blurs the result.
    for (auto [value, text] : {std::pair{0.0f, "0"}, {999.0f, "999"}, {1000.0f, "1,000"}, {1234567.0f, "1,234,567"}})
        EXPECT_EQ(TextDetail::PriceText(value), text);

    // The callback set after opening is the one the click runs; no callback, no fault.
    int bought = 0;
    detail->OnBuy = [&] { ++bought; };
    // The popup is still in buy mode from OpenForBuy, so the button is active for the click.
    driver.Click("Buy");
    EXPECT_EQ(bought, 1);
    // Equip mode makes the Equip button active again. This test sets no callback for it, so the
    // click has nothing to run.
    detail->OpenForEquip("sword");
    driver.Click("Equip");
    driver.Click("Close");
    EXPECT_FALSE(detail->IsOpen());
}
