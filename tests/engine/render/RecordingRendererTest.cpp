/*
 * Submits small frames to a RecordingRenderer and checks the draw records it keeps, so sorting,
 * batching and quad geometry can be tested without looking at pixels. A test calls BeginFrame,
 * submits its draws, calls EndFrame and then reads Records(), where draws stand in their sorted
 * order rather than the order of submission. Texture and material names act as labels that tell
 * the records apart. The last test instead creates the OpenGL renderer with no current context and
 * expects a logged error followed by harmless calls.
 */
#include "engine/render/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace {

using namespace Engine;

// glm matrices are indexed by column first, so column 3 holds the translation. Different x and y
// values let a test recognise one instance among many.
glm::mat4 At(float x, float y) {
    glm::mat4 m(1.0f);
    m[3][0] = x;
    m[3][1] = y;
    return m;
}

// The name matters more than the single white pixel: it comes back as TextureName in the records.
std::shared_ptr<Texture> Pixel(const char* name) {
    const std::uint8_t rgba[4] = {255, 255, 255, 255};
    return Texture::FromPixels(1, 1, rgba, name);
}

// GoogleTest builds a new fixture for each test, so no records or logged-once state carry over in
// the renderer member.
class RecordingRendererTest : public ::testing::Test {
protected:
    RecordingRenderer renderer;
    // Both materials use the same shader and differ in texture and name, which is enough to tell
    // their records apart.
    std::shared_ptr<Material> slimes =
        std::make_shared<Material>(std::string(Shaders::ATLAS_UV_RECT), Pixel("slime.png"), "Slime");
    std::shared_ptr<Material> bats =
        std::make_shared<Material>(std::string(Shaders::ATLAS_UV_RECT), Pixel("bat.png"), "Bat");
};

TEST_F(RecordingRendererTest, RecordsASmallBattleSceneInOrderWithItsInstanceProperties) {
    std::vector<glm::mat4> slimeMatrices = {At(1, 2), At(3, 4), At(5, 6)};
    std::vector<glm::vec4> slimeRects = {
        {0, 0, 0.25f, 0.5f}, {0.25f, 0, 0.25f, 0.5f}, {0.5f, 0, 0.25f, 0.5f}};
    std::vector<glm::vec4> white(3, glm::vec4(1.0f));
    PropertyBlock block;
    block.SetVectorArray("_ColorTint", white);
    block.SetVectorArray("_UVRect", slimeRects);

    ParticleSettings sparkSettings;
    // 10 particles per second over the 0.5 s update gives 5, and with a 2 s lifetime none has
    // expired by the time they are drawn.
    sparkSettings.Rate = 10.0f;
    sparkSettings.Lifetime = 2.0f;
    ParticleEmitter sparks(sparkSettings);
    sparks.Update(0.5f);  // five particles

    OrthographicCamera ui;
    ui.Size = 400;
    renderer.BeginFrame(480, 800, {0.1f, 0.2f, 0.3f, 1.0f});
    // Submitted first but with the highest order of its pass, so it must move back to index 4. The
    // shadow, submitted late with order -1, must move to the front.
    SpriteDraw hero;
    hero.Order = 10;
    renderer.DrawSprite(Sprite{Pixel("hero.png")}, hero);
    renderer.DrawQuadsInstanced(slimes, slimeMatrices, &block);
    block.Clear();  // the renderer copied the data: reusing the block at once is fine
    // No _ColorTint is set this time, so the bat record must not show the tints left from the
    // slime draw.
    block.SetVectorArray("_UVRect", std::vector<glm::vec4>{{0, 0, 1, 1}});
    renderer.DrawQuadsInstanced(bats, std::vector<glm::mat4>{At(7, 8)}, &block);
    sparks.Draw(renderer);
    SpriteDraw shadow;
    shadow.Order = -1;
    renderer.DrawSprite(Sprite{Pixel("shadow.png")}, shadow);
    // Changing the camera inside a frame starts a new pass, so the text below is recorded with
    // Pass 1.
    renderer.SetCamera(ui);
    TextStyle label;
    label.Order = -100;  // orders only sort within a camera pass: the UI pass still comes last
    renderer.DrawText("Wave 3", {10, 790}, label);
    renderer.EndFrame();

    auto records = renderer.Records();
    // Stops the test on a wrong count, because the fixed indices below would otherwise read past
    // the end.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(renderer.Count(DrawKind::Sprite), 2);
    EXPECT_EQ(renderer.Count(DrawKind::Instanced), 2);
    EXPECT_EQ(renderer.Count(DrawKind::Particles), 1);
    EXPECT_EQ(renderer.Count(DrawKind::Text), 1);
    EXPECT_EQ(renderer.ClearColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));

    EXPECT_EQ(records[0].TextureName, "shadow.png");  // order -1
    EXPECT_EQ(records[1].MaterialName, "Slime");      // order 0, in submission order
    EXPECT_EQ(records[2].MaterialName, "Bat");
    EXPECT_EQ(records[3].Kind, DrawKind::Particles);
    EXPECT_EQ(records[4].TextureName, "hero.png");  // order 10
    EXPECT_EQ(records[5].Kind, DrawKind::Text);
    EXPECT_EQ(records[5].Pass, 1u);

    const DrawRecord& slime = records[1];
    EXPECT_EQ(slime.Shader, Shaders::ATLAS_UV_RECT);
    EXPECT_EQ(slime.TextureName, "slime.png");
    EXPECT_EQ(slime.InstanceCount, 3u);
    ASSERT_EQ(slime.Matrices.size(), 3u);
    EXPECT_EQ(slime.Matrices[2], At(5, 6));
    ASSERT_EQ(slime.Vectors("_UVRect").size(), 3u);
    // The three rects differ in their x offset, so a match at index 1 also shows that the order
    // was kept.
    EXPECT_EQ(slime.Vectors("_UVRect")[1], slimeRects[1]);
    EXPECT_EQ(slime.Vectors("_ColorTint")[0], glm::vec4(1.0f));
    EXPECT_TRUE(records[2].Vectors("_ColorTint").empty());  // cleared: the shader's default applies
    EXPECT_EQ(records[3].InstanceCount, 5u);
    EXPECT_EQ(records[5].Text, "Wave 3");
    EXPECT_EQ(records[5].InstanceCount, 5u);  // five visible glyphs, the space has none
}

TEST_F(RecordingRendererTest, SplitsLargeInstancedDrawsIntoChunksKeepingPropertiesInStep) {
    // Two full chunks and a remainder of 100, so the split is checked at two boundaries and on a
    // partly filled last chunk.
    const std::uint32_t count = 2 * Renderer::MAX_INSTANCES_PER_DRAW + 100;
    std::vector<glm::mat4> matrices;
    std::vector<glm::vec4> tints;
    std::vector<float> indices;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Matrix and tint both carry the instance index, and _Index carries it modulo 12, so a
        // property array cut at a different place from the matrices would show up at a chunk's
        // edges.
        matrices.push_back(At(float(i), 0));
        tints.push_back({float(i), 0, 0, 1});
        indices.push_back(float(i % 12));
    }
    PropertyBlock block;
    block.SetVectorArray("_ColorTint", tints);
    block.SetFloatArray("_Index", indices);
    auto digits =
        std::make_shared<Material>(std::string(Shaders::GLYPH_INDEX), Pixel("digits.png"), "TextDame");

    renderer.BeginFrame(100, 100, Colors::BLACK);
    renderer.DrawQuadsInstanced(digits, matrices, &block);
    // The block still holds values for all instances while the span covers fewer. Property arrays
    // longer than the matrices are accepted, and the matrices set the instance count.
    renderer.DrawQuadsInstanced(digits, std::span(matrices).first(Renderer::MAX_INSTANCES_PER_DRAW), &block);
    renderer.EndFrame();

    auto records = renderer.Records();
    ASSERT_EQ(records.size(), 4u);
    const std::uint32_t expected[] = {Renderer::MAX_INSTANCES_PER_DRAW, Renderer::MAX_INSTANCES_PER_DRAW,
                                      100};
    // Position in the source arrays of the current chunk's first instance. It advances by the
    // chunk size at the end of the loop, so the last chunk covers 2 * MAX_INSTANCES_PER_DRAW up to
    // that plus 99.
    std::uint32_t first = 0;
    for (std::uint32_t chunk = 0; chunk < 3; ++chunk) {
        const DrawRecord& r = records[chunk];
        SCOPED_TRACE(chunk);
        EXPECT_EQ(r.InstanceCount, expected[chunk]);
        EXPECT_EQ(r.Chunk, chunk);
        EXPECT_EQ(r.ChunkCount, 3u);
        // The sizes are asserted first because front() and back() on an empty container are
        // undefined.
        ASSERT_EQ(r.Matrices.size(), expected[chunk]);
        ASSERT_EQ(r.Floats("_Index").size(), expected[chunk]);
        ASSERT_EQ(r.Vectors("_ColorTint").size(), expected[chunk]);
        EXPECT_EQ(r.Matrices.front(), At(float(first), 0));
        EXPECT_EQ(r.Matrices.back(), At(float(first + expected[chunk] - 1), 0));
        EXPECT_EQ(r.Vectors("_ColorTint").back().x, float(first + expected[chunk] - 1));
        EXPECT_EQ(r.Floats("_Index").front(), float(first % 12));
        first += expected[chunk];
    }
    EXPECT_EQ(records[3].InstanceCount, Renderer::MAX_INSTANCES_PER_DRAW);  // exactly the limit: one draw
    EXPECT_EQ(records[3].ChunkCount, 1u);
}

TEST_F(RecordingRendererTest, BadDrawsAreLoggedOnceAndDoNotReachTheFrame) {
    // Must exist before the first bad draw, since it can only see messages logged during its
    // lifetime.
    LogCapture log;
    auto unknown = std::make_shared<Material>("Custom/Missing", nullptr, "Ghost");
    std::vector<glm::mat4> three = {At(0, 0), At(1, 0), At(2, 0)};
    PropertyBlock shortBlock;
    shortBlock.SetVectorArray("_UVRect", std::vector<glm::vec4>{{0, 0, 1, 1}, {0, 0, 1, 1}});

    renderer.DrawSprite(Sprite{}, SpriteDraw{});  // before any frame
    // Two identical frames, so a warning given per frame instead of once would raise the total
    // above four.
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(10, 10, Colors::BLACK);
        renderer.DrawQuadsInstanced(unknown, three);
        renderer.DrawQuadsInstanced(nullptr, three);
        renderer.DrawQuadsInstanced(slimes, three, &shortBlock);
        renderer.DrawQuadsInstanced(slimes, {});
        renderer.EndFrame();
        // Of the four draws in a frame, just the one with the short block leaves a record. The
        // unknown shader, the null material and the empty matrix list leave none.
        ASSERT_EQ(renderer.Records().size(), 1u);
        EXPECT_EQ(renderer.Records()[0].InstanceCount, 2u);  // limited to the shorter property array
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DrawSprite outside BeginFrame/EndFrame"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no shader \"Custom/Missing\" (material \"Ghost\")"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"_UVRect\" has 2 values for 3 instances"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);  // once each, not every frame

    EXPECT_FALSE(renderer.SaveFramePng("/tmp/never-written.png"));
}

TEST_F(RecordingRendererTest, SpriteQuadsFollowPivotScaleFlipAndTint) {
    // The size 2x1 times the scale 2x3 gives a 4x3 quad. With pivot (0, 0) it spans (10, 20) to
    // (14, 23).
    Sprite sprite{Pixel("coin.png"), {0.5f, 0.0f, 0.5f, 0.25f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    SpriteDraw draw;
    draw.Position = {10, 20};
    draw.Scale = {2, 3};
    draw.FlipX = true;
    draw.Tint = {1, 0, 0, 0.5f};
    renderer.BeginFrame(10, 10, Colors::BLACK);
    renderer.DrawSprite(sprite, draw);
    // With a centred pivot the same quad moves by half its size, 2 and 1.5, and spans (8, 18.5) to
    // (12, 21.5). Changing sprite and draw here must not affect the quad already submitted.
    sprite.Pivot = {0.5f, 0.5f};
    draw.FlipX = false;
    draw.FlipY = true;
    renderer.DrawSprite(sprite, draw);
    renderer.EndFrame();

    // Corner 0 is the lower left and corner 2 the upper right, so these two opposite corners fix
    // the whole rectangle and its texture area.
    auto pivotCorner = renderer.Records()[0].Quads;
    ASSERT_EQ(pivotCorner.size(), 4u);
    EXPECT_EQ(pivotCorner[0].Position, glm::vec2(10, 20));  // lower-left at the position
    EXPECT_EQ(pivotCorner[2].Position, glm::vec2(14, 23));
    EXPECT_EQ(pivotCorner[0].Uv, glm::vec2(1.0f, 0.0f));  // flipped in x
    EXPECT_EQ(pivotCorner[2].Uv, glm::vec2(0.5f, 0.25f));
    // Alpha 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(pivotCorner[0].Rgba, (std::array<std::uint8_t, 4>{255, 0, 0, 128}));

    auto centred = renderer.Records()[1].Quads;
    EXPECT_EQ(centred[0].Position, glm::vec2(8, 18.5f));
    EXPECT_EQ(centred[2].Position, glm::vec2(12, 21.5f));
    EXPECT_EQ(centred[0].Uv, glm::vec2(0.5f, 0.25f));  // flipped in y
    EXPECT_EQ(centred[2].Uv, glm::vec2(1.0f, 0.0f));
}

TEST_F(RecordingRendererTest, SteadyFramesReuseTheirStorage) {
    std::vector<glm::mat4> matrices(5000, At(1, 1));
    std::vector<glm::vec4> rects(5000, glm::vec4(0, 0, 1, 1));
    PropertyBlock block;
    // Runs one full frame, refilling the block as a game would, and returns the addresses of the
    // first record's matrices and rects. Equal addresses in two frames mean the storage was
    // reused.
    auto frame = [&] {
        block.Clear();
        block.SetVectorArray("_UVRect", rects);
        renderer.BeginFrame(10, 10, Colors::BLACK);
        renderer.DrawQuadsInstanced(slimes, matrices, &block);
        renderer.DrawQuadsInstanced(bats, matrices, &block);
        renderer.DrawText("12345", {0, 0}, TextStyle{});
        renderer.EndFrame();
        return std::pair(renderer.Records()[0].Matrices.data(),
                         renderer.Records()[0].Vectors("_UVRect").data());
    };
    // The first frame may still grow the storage, so its addresses are ignored.
    frame();
    auto second = frame();
    auto third = frame();
    EXPECT_EQ(second, third);  // same arenas, nothing regrown
    // Each 5000-instance draw splits into two chunks, which makes four records, and the text adds
    // the fifth.
    EXPECT_EQ(renderer.Records().size(), 5u);
}

}  // namespace

namespace {

// Depends on the test process having no current OpenGL context. Create still returns an object
// that can be called, so callers need no null check in this case.
TEST(GlRendererWithoutContext, LogsAndDrawsNothingInsteadOfCrashing) {
    Engine::LogCapture log;
    auto renderer = Engine::Renderer::Create(Engine::RendererKind::Gl);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no current OpenGL context"));
    renderer->BeginFrame(100, 100, Engine::Colors::BLACK);
    renderer->DrawSprite(Engine::Sprite{}, Engine::SpriteDraw{});
    renderer->EndFrame();
    EXPECT_FALSE(renderer->SaveFramePng("/tmp/never-written.png"));
}

}  // namespace
