/*
 * These tests follow widgets all the way to the renderer and check the geometry that arrives
 * there. A stepped frame lays out and draws the canvas, a recording renderer keeps the draws, and
 * the tests read positions, texture coordinates and tints from the records. Atlases are registered
 * by name in state shared between tests, so the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class UiDrawing : public UiFixture {
protected:
    // Runs before the base fixture's members are destroyed, so the sprites are cleared while the
    // app and its renderer still exist.
    ~UiDrawing() override { UiSprites::Clear(); }
    // The cast is unchecked and relies on the fixture's app using a RecordingRenderer.
    RecordingRenderer& Recorder() { return static_cast<RecordingRenderer&>(app.GetRenderer()); }
    // Vertices 0 and 2 are opposite corners, bottom left and top right. Only the first quad of a
    // record is read.
    static glm::vec2 Min(const DrawRecord& r) { return r.Quads[0].Position; }
    static glm::vec2 Max(const DrawRecord& r) { return r.Quads[2].Position; }
};

}  // namespace

TEST_F(UiDrawing, TheListIsDrawnInItsOwnPassWithAtlasCellsAndFills) {
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    auto texture = Texture::FromPixels(4, 4, pixels, "ui");
    // The cell is x, y, width, height in pixels, with y counted from the top of the texture. In a
    // 4x4 texture, 2,0,2,2 becomes 0.5..1 in both u and v, as v grows upwards.
    auto atlas = std::make_shared<Atlas>(
        texture, std::map<std::string, AtlasCell, std::less<>>{{"gem", {2, 0, 2, 2}}});
    UiSprites::RegisterAtlas("icons", atlas);

    Image* icon = Ui::CreateImage(*canvas, "Icon", {100, 50}, {0, 0}, {1, 0.5f, 0.5f, 1}, "icons");
    icon->Cell = "gem";
    Image* bar = Ui::CreateImage(*canvas, "Bar", {200, 20}, {0, -100});
    bar->FillAmount = 0.25f;
    Ui::CreateText(*canvas, "Title", "Vantor", 40, {300, 60}, {0, 300});
    driver.Step();

    auto records = Recorder().Records();
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) EXPECT_EQ(r.Pass, records[0].Pass);
    EXPECT_EQ(records[0].Kind, DrawKind::Sprite);
    // A 100x50 icon centred on (270,480), the middle of the canvas.
    EXPECT_EQ(Min(records[0]), glm::vec2(220, 455));
    EXPECT_EQ(Max(records[0]), glm::vec2(320, 505));
    EXPECT_EQ(records[0].Quads[0].Uv, glm::vec2(0.5f, 0.5f));  // the cell: top-right quarter
    EXPECT_EQ(records[0].Quads[2].Uv, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(records[0].Tint, glm::vec4(1, 0.5f, 0.5f, 1));
    // A quarter fill draws a quarter of the bar.
    EXPECT_EQ(Min(records[1]), glm::vec2(170, 370));
    // The full bar spans x 170..370; a quarter of its 200 units is 50, kept at the left end.
    EXPECT_EQ(Max(records[1]), glm::vec2(220, 390));
    EXPECT_EQ(records[2].Kind, DrawKind::Text);
    EXPECT_EQ(records[2].Text, "Vantor");

    // Mirrored, the same cell is drawn with its left and right edges swapped, in the same place.
    icon->FlipX = true;
    driver.Step();
    auto flipped = Recorder().Records();
    // Still three, not six: the records don't pile up from one frame to the next.
    ASSERT_EQ(flipped.size(), 3u);
    EXPECT_EQ(Min(flipped[0]), glm::vec2(220, 455));
    EXPECT_EQ(flipped[0].Quads[0].Uv, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(flipped[0].Quads[2].Uv, glm::vec2(0.5f, 1.0f));
}

TEST_F(UiDrawing, ScrolledContentIsClippedToItsViewport) {
    ScrollView* view = Ui::CreateScrollView(*canvas, "List", {400, 400}, {0, 1000});  // y 280..680
    // The images hang from the content's top, at y = 680 while unscrolled. "Inside" spans
    // 530..630, "Across" 230..330 and "Below" starts at -20.
    Ui::CreateImage(view->Content->GetNode(), "Inside", {100, 100}, {0, -50}, {1, 1, 1, 1}, {}, {0.5f, 1.0f});
    Ui::CreateImage(view->Content->GetNode(), "Across", {100, 100}, {0, -350}, {1, 1, 1, 1}, {},
                    {0.5f, 1.0f});
    Ui::CreateImage(view->Content->GetNode(), "Below", {100, 100}, {0, -700}, {1, 1, 1, 1}, {}, {0.5f, 1.0f});
    driver.Step();
    auto records = Recorder().Records();
    ASSERT_EQ(records.size(), 2u);  // the one below the viewport is not drawn
    EXPECT_EQ(Min(records[0]).y, 680.0f - 150.0f);
    EXPECT_EQ(Min(records[1]).y, 280.0f);  // cut at the viewport's bottom
    EXPECT_EQ(Max(records[1]).y, 680.0f - 350.0f);
    // Half of the image is cut away, so its texture coordinates are cut as well; otherwise the
    // picture would be squeezed into the remaining half.
    EXPECT_FLOAT_EQ(records[1].Quads[0].Uv.y, 0.5f);
}
