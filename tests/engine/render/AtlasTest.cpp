/*
 * Writes a small PNG and JSON manifests to a temporary directory, loads them as atlases and checks
 * the cells, sprites and log messages that result. Manifests give cells as x, y, width and height
 * in pixels from the top-left, while the atlas hands out normalised rectangles from the lower
 * left, so most expected values hinge on that flip. A broken manifest gives no atlas, whereas a
 * broken cell costs only itself. The last test checks the size rules of the texture underneath.
 */
#include "engine/render/Atlas.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the directories apart when tests run in parallel
        // processes.
        dir = fs::temp_directory_path() / ("vantor-atlas-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // 64 x 32: the top-left 16 x 16 block red, the rest blue.
        std::vector<std::uint8_t> pixels(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = &pixels[(y * 64 + x) * 4];
                // Row 0 is the top row of the PNG, so the red block marks the top-left corner and
                // shows up a vertical flip on loading.
                bool red = x < 16 && y < 16;
                p[0] = red ? 255 : 0, p[1] = 0, p[2] = red ? 0 : 255, p[3] = 255;
            }
        }
        ASSERT_TRUE(stbi_write_png((dir / "slime.png").c_str(), 64, 32, 4, pixels.data(), 64 * 4));
    }
    void TearDown() override { fs::remove_all(dir); }
    // The manifest lands beside slime.png, which lets it name the texture by bare file name. Each
    // call overwrites the last manifest. The temporary stream closes at the end of its statement,
    // so the text is on disk before the path is returned.
    std::string Write(const std::string& text) {
        auto path = (dir / "slime.json").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path dir;
};

TEST_F(AtlasTest, LoadsCellsAsTextureRectanglesFromTheLowerLeft) {
    auto atlas = Atlas::Load(Write(R"({"texture": "slime.png", "width": 64, "height": 32,
        "cells": {"idle_0": [0, 0, 16, 16], "walk_1": [16, 16, 32, 16]}})"));
    ASSERT_TRUE(atlas);
    ASSERT_NE(atlas->GetTexture(), nullptr);
    EXPECT_EQ(atlas->GetTexture()->Width(), 64);
    EXPECT_EQ(atlas->GetTexture()->PixelAt(0, 0), 0xFF0000FFu);  // the red block is at the top
    EXPECT_EQ(atlas->Cells().size(), 2u);

    // The top-left cell is the upper half of the texture in coordinates that start at the bottom.
    EXPECT_EQ(atlas->UVRect("idle_0"), glm::vec4(0.0f, 0.5f, 0.25f, 0.5f));
    // Left is 16/64 = 0.25. The cell's lower edge is at row 16 + 16 = 32, the bottom of the
    // texture, so its v is 0. The size is 32/64 by 16/32.
    EXPECT_EQ(atlas->UVRect("walk_1"), glm::vec4(0.25f, 0.0f, 0.5f, 0.5f));
    EXPECT_FALSE(atlas->UVRect("attack_0"));

    // At 16 pixels per unit the 32 x 16 cell becomes 2 x 1 units.
    Sprite sprite = atlas->MakeSprite("walk_1", 16.0f, {0.5f, 0.0f});
    EXPECT_EQ(sprite.Size, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(sprite.UVRect, glm::vec4(0.25f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(sprite.Pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite.Texture, atlas->GetTexture());
}

TEST_F(AtlasTest, MalformedManifestsAreLoggedAndGiveNoAtlas) {
    struct Case {
        const char* Manifest;
        const char* Logged;
    };
    // Each message is a fragment of the expected error. A key of the wrong type, such as a numeric
    // texture or an array of cells, is reported like a missing one.
    const Case cases[] = {
        {R"({"texture": "slime.png", "cells": {)", "invalid JSON"},
        {R"([1, 2, 3])", "must be an object"},
        {R"({"cells": {}})", "no \"texture\""},
        {R"({"texture": 7, "cells": {}})", "no \"texture\""},
        {R"({"texture": "slime.png"})", "no \"cells\""},
        {R"({"texture": "slime.png", "cells": [1]})", "no \"cells\""},
        {R"({"texture": "missing.png", "cells": {}})", "cannot load"},
        {"", "invalid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Manifest);
        LogCapture log;
        EXPECT_FALSE(Atlas::Load(Write(c.Manifest)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Logged));
    }
    LogCapture log;
    EXPECT_FALSE(Atlas::Load((dir / "nothing.json").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
}

TEST_F(AtlasTest, BadCellsAreLeftOutAndTheRestLoads) {
    LogCapture log;
    // The declared width of 128 is deliberately wrong: "outside" ends at 60 + 8 = 68, which would
    // fit in 128 but not in the real 64, so this shows that bounds come from the loaded texture.
    auto atlas = Atlas::Load(Write(R"({"texture": "slime.png", "width": 128, "height": 32, "cells": {
        "good": [0, 0, 16, 16], "short": [0, 0, 16], "text": ["0", 0, 1, 1], "fraction": [0.5, 0, 1, 1],
        "outside": [60, 0, 8, 8], "negative": [-1, 0, 4, 4], "empty": [0, 0, 0, 4]}})"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Cells().size(), 1u);
    EXPECT_TRUE(atlas->Find("good"));
    // One error for each cell other than "good".
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "atlas cell \"outside\" [60,0,8,8] lies outside the 64x32 texture"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "atlas \"width\" is 128 but the texture's is 64"));
    // Asking for a cell that was left out gives the whole texture, logged.
    Sprite sprite = atlas->MakeSprite("outside", 32.0f);
    EXPECT_EQ(sprite.UVRect, glm::vec4(0, 0, 1, 1));
    // The whole 64 x 32 texture at 32 pixels per unit.
    EXPECT_EQ(sprite.Size, glm::vec2(2.0f, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no cell \"outside\""));
}

TEST(Texture, RejectsPixelBuffersOfTheWrongSize) {
    LogCapture log;
    // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes, so this is one short.
    std::vector<std::uint8_t> pixels(15);
    EXPECT_EQ(Texture::FromPixels(2, 2, pixels), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 4, pixels), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    pixels.assign(16, 7);
    auto texture = Texture::FromPixels(2, 2, pixels, "grey");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->PixelAt(1, 1), 0x07070707u);
    EXPECT_EQ(texture->PixelAt(2, 0), 0u);  // outside reads as transparent black
}

}  // namespace
