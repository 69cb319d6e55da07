/*
 * Uses freshly drawn atlases as the reference for what the engine loads from the build's folder,
 * pairing them by position in index.json and comparing texture size, cell rectangles and pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "tools/artgen/ArtCatalog.h"

// The written atlases load through the engine's atlas reader cleanly: every cell is kept and nothing
// about the manifest or texture is reported.
TEST(GeneratedArtLoadTest, EngineReadsEveryWrittenAtlasWithoutComplaint) {
    std::filesystem::path folder = std::filesystem::path(VANTOR_GENERATED_DIR) / "art";
    std::ifstream in(folder / "index.json");
    // A missing or malformed index gives a discarded value instead of an exception.
    auto index = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(index.is_discarded());
    std::vector<Tools::Art::Atlas> built = Tools::Art::BuildAllAtlases();
    ASSERT_EQ(index["atlases"].size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        const Tools::Art::Atlas& expected = built[i];
        SCOPED_TRACE(expected.Name);
        // Created before the load and anew for each atlas, so the counts below cover just this
        // one's messages.
        Engine::LogCapture log;
        auto atlas =
            Engine::Atlas::Load((folder / index["atlases"][i]["manifest"].get<std::string>()).string());
        ASSERT_TRUE(atlas.has_value());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(atlas->GetTexture()->Width(), expected.Width);
        EXPECT_EQ(atlas->GetTexture()->Height(), expected.Height);
        // With the counts equal, finding each expected name below also rules out extra cells.
        ASSERT_EQ(atlas->Cells().size(), expected.Cells.size());
        for (const Tools::Art::Cell& c : expected.Cells) {
            const Engine::AtlasCell* cell = atlas->Find(c.Name);
            ASSERT_NE(cell, nullptr) << c.Name;
            EXPECT_EQ(cell->X, c.X);
            EXPECT_EQ(cell->Y, c.Y);
            EXPECT_EQ(cell->W, c.W);
            EXPECT_EQ(cell->H, c.H);
        }
        // The image decodes to the very pixels drawn (top row first in both).
        auto pixels = atlas->GetTexture()->Pixels();
        // Must stop on a mismatch: std::equal takes no end for the second range and would read
        // past it.
        ASSERT_EQ(pixels.size(), expected.Pixels.size());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.Pixels.begin()));
    }
}
