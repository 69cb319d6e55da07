/*
 * Tests the character rig from its saved text to the sprites it draws. A generated atlas gives
 * each combination of layer, look and direction its own pixel column, and the fixture turns the
 * texture coordinates of recorded sprites back into those columns, so a test can name the exact
 * cells drawn and their order. The other tests cover reading and writing appearances, equipping,
 * and the timing of actions. Engine time is global, so the fixture resets it before and after each
 * test.
 */
#include "platform/rig/CharacterRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RecordingRenderer.h"

using namespace Platform::Rig;

namespace {

// An atlas with every rig cell, each at its own pixel column, so a drawn quad tells which cell it shows.
std::shared_ptr<const Engine::Atlas> TestAtlas(std::vector<std::string>* names = nullptr) {
    // The transparent comparator std::less<> allows lookups by other string types without building
    // a std::string.
    std::map<std::string, Engine::AtlasCell, std::less<>> cells;
    int x = 0;
    for (RigLayer layer : AllRigLayers()) {
        for (int look = 0; look < RigLookCount(layer); ++look) {
            for (const char* dir : {"down", "up", "left", "right"}) {
                std::string name = std::string(RigLayerName(layer)) + "_" + std::to_string(look) + "_" + dir;
                // The running x is both the cell's position and its identity: the first cell sits
                // at column 0, the next at 1, and so on. After the loops x equals the number of
                // cells, which becomes the texture width.
                cells[name] = {x++, 0, 1, 1};
                if (names) names->push_back(name);
            }
        }
    }
    // One row of x pixels with four bytes each, all opaque white.
    std::vector<std::uint8_t> pixels(size_t(x) * 4, 255);
    return std::make_shared<const Engine::Atlas>(Engine::Texture::FromPixels(x, 1, pixels), std::move(cells));
}

class CharacterRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        // The rig pointer is borrowed from the node, which lives in the app's runtime, so the
        // fixture never deletes it.
        rig = app.GetRuntime().CreateNode("Hero")->AddBehaviour<CharacterRig>();
        rig->SetAtlas(atlas);
    }
    void TearDown() override { Engine::Time::Reset(); }

    // The atlas cell (x pixel) of each sprite drawn in the last frame, in drawing order.
    std::vector<int> DrawnCells() {
        // The cast is unchecked and relies on the app's renderer being the recording one.
        auto& recorder = static_cast<Engine::RecordingRenderer&>(app.GetRenderer());
        std::vector<int> xs;
        for (const auto& record : recorder.Records()) {
            if (record.Kind != Engine::DrawKind::Sprite) continue;
            // Takes the smallest u of the four corners, so the left edge of the cell is found
            // whichever corner holds it, also when a quad is mirrored.
            float u = std::min({record.Quads[0].Uv.x, record.Quads[1].Uv.x, record.Quads[2].Uv.x,
                                record.Quads[3].Uv.x});
            // Scales u back to pixels and rounds to the nearest column. With a width of 100,
            // column 5 has u 0.05; if the product came out as 4.9999, a plain cast would give 4,
            // while adding 0.5 gives 5.
            xs.push_back(int(u * float(atlas->GetTexture()->Width()) + 0.5f));
        }
        return xs;
    }
    // The name must exist in the test atlas, since the result of Find is dereferenced unchecked.
    int CellX(const std::string& name) { return atlas->Find(name)->X; }

    std::shared_ptr<const Engine::Atlas> atlas = TestAtlas();
    Engine::App app;
    CharacterRig* rig = nullptr;
};

}  // namespace

TEST(RigAppearanceTest, TextRoundTripIsUnchanged) {
    RigAppearance dressed;
    // Look numbers start at 0, so the count minus one is the last look of each layer.
    for (RigLayer layer : AllRigLayers()) dressed.SetLook(layer, RigLookCount(layer) - 1);
    RigAppearance partly;
    partly.SetLook(RigLayer::Hair, 2);
    partly.SetLook(RigLayer::Helmet, 1);
    partly.SetLook(RigLayer::Weapon, RigAppearance::EMPTY);
    for (const RigAppearance& appearance : {RigAppearance{}, dressed, partly}) {
        std::string text = appearance.ToText();
        auto read = RigAppearance::FromText(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, appearance) << text;
        EXPECT_EQ(read->ToText(), text);
    }
    // The stored form: records written by earlier runs must keep reading the same.
    EXPECT_EQ(RigAppearance{}.ToText(), R"({"Version":1,"body":0,"head":0,"hair":0,"weapon":0})");
    // An empty layer is left out of the text: the weapon was set to EMPTY and its key is gone,
    // while the default appearance above writes weapon 0.
    EXPECT_EQ(partly.ToText(), R"({"Version":1,"body":0,"head":0,"hair":2,"helmet":1})");
}

TEST_F(CharacterRigTest, ImportThenExportGivesTheSameText) {
    // The comparison is on the exact string, so the keys here must stand in the order in which the
    // export writes them.
    const std::string text = R"({"Version":1,"body":2,"boots":1,"armor":0,"head":1,"hair":3,"shield":2,"weapon":3})";
    ASSERT_TRUE(rig->ImportAppearance(text));
    EXPECT_EQ(rig->ExportAppearance(), text);
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Hair), 3);
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), RigAppearance::EMPTY);

    // A second rig dressed from the first one's text looks the same.
    auto* other = app.GetRuntime().CreateNode("Preview")->AddBehaviour<CharacterRig>();
    ASSERT_TRUE(other->ImportAppearance(rig->ExportAppearance()));
    EXPECT_EQ(other->Appearance(), rig->Appearance());
}

TEST_F(CharacterRigTest, UnreadableAppearanceLeavesTheRigAsItWas) {
    ASSERT_TRUE(rig->Equip(RigLayer::Helmet, 2));
    const RigAppearance before = rig->Appearance();
    int errors = 0;
    // The sink captures the counter by reference, so it has to be removed before this function
    // returns. The loop uses EXPECT and not ASSERT, so a failure there cannot skip the removal.
    int sink = Engine::Log::AddSink([&](const Engine::LogEntry& e) { errors += e.Level == Engine::LogLevel::Error; });
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", R"({"body":0})", R"({"Version":2,"body":0})",
                             R"({"Version":"1","body":0})"}) {
        EXPECT_FALSE(rig->ImportAppearance(text)) << text;
        EXPECT_EQ(rig->Appearance(), before) << text;
    }
    Engine::Log::RemoveSink(sink);
    // Seven texts, one logged error for each.
    EXPECT_EQ(errors, 7);
}

TEST_F(CharacterRigTest, BadEntriesAreSkippedAndTheRestIsRead) {
    int warnings = 0;
    int sink =
        Engine::Log::AddSink([&](const Engine::LogEntry& e) { warnings += e.Level == Engine::LogLevel::Warning; });
    // Unknown layer, a look past the art, a negative look, a fraction, a text, and a missing body and head.
    ASSERT_TRUE(rig->ImportAppearance(
        R"({"Version":1,"wings":1,"backpack":9,"helmet":-1,"boots":1.5,"belt":"2","shield":1,"hair":1})"));
    Engine::Log::RemoveSink(sink);
    // One warning each for wings, backpack, helmet, boots and belt. The missing body and head give
    // no warning and fall back to look 0.
    EXPECT_EQ(warnings, 5);
    const RigAppearance& a = rig->Appearance();
    EXPECT_EQ(a.Look(RigLayer::Body), 0);
    EXPECT_EQ(a.Look(RigLayer::Head), 0);
    EXPECT_EQ(a.Look(RigLayer::Hair), 1);
    EXPECT_EQ(a.Look(RigLayer::Shield), 1);
    // The weapon is not named in the text and ends up EMPTY, although a default appearance has
    // weapon 0. An import therefore does not fill in a missing weapon from the defaults.
    for (RigLayer layer : {RigLayer::Helmet, RigLayer::Boots, RigLayer::Belt, RigLayer::Backpack, RigLayer::Weapon})
        EXPECT_EQ(a.Look(layer), RigAppearance::EMPTY) << RigLayerName(layer);
}

TEST_F(CharacterRigTest, SlotsTakeLooksAndItemsByType) {
    EXPECT_TRUE(rig->Equip(RigLayer::Armor, 1));
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Armor), 1);
    rig->Unequip(RigLayer::Armor);
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Armor), RigAppearance::EMPTY);

    // Refused: a look the art does not have, and taking off the body, head or hair.
    EXPECT_FALSE(rig->Equip(RigLayer::Armor, 3));
    EXPECT_FALSE(rig->Equip(RigLayer::Weapon, -2));
    EXPECT_FALSE(rig->Equip(RigLayer::Body, RigAppearance::EMPTY));
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Body), 0);

    // Items go by their item type name into the slot of that type, with a look fixed by the item's key.
    EXPECT_TRUE(rig->EquipItem("Helmet", "helmet_mythic"));
    int look = rig->Appearance().Look(RigLayer::Helmet);
    // The look is computed from the layer and key alone, so equipping the same item again must
    // give the same look.
    EXPECT_EQ(look, CharacterRig::LookOfKey(RigLayer::Helmet, "helmet_mythic"));
    EXPECT_TRUE(rig->EquipItem("Helmet", "helmet_mythic"));
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), look);
    // Body and Hair are layers but not item types, so EquipItem refuses them just as it refuses
    // types that have no slot.
    for (const char* type : {"Jewelry", "Currency", "Body", "Hair", ""}) EXPECT_FALSE(rig->EquipItem(type, "x")) << type;

    // Looks spread over the layer's art.
    std::set<int> looks;
    for (int i = 0; i < 40; ++i) looks.insert(CharacterRig::LookOfKey(RigLayer::Weapon, "item_" + std::to_string(i)));
    // The 40 keys are fixed, so this does not depend on chance: together they must reach each of
    // the four weapon looks.
    EXPECT_EQ(looks, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(CharacterRigTest, DrawsWornLayersBackToFrontInTheFacedDirection) {
    rig->ImportAppearance(R"({"Version":1,"body":1,"head":2,"hair":0,"helmet":1,"weapon":0})");
    const std::vector<std::pair<RigDirection, const char*>> directions{
        {RigDirection::Down, "down"}, {RigDirection::Up, "up"}, {RigDirection::Left, "left"},
        {RigDirection::Right, "right"}};
    for (auto [direction, name] : directions) {
        rig->SetDirection(direction);
        app.GetRenderer().BeginFrame(100, 100, Engine::Colors::BLACK);
        rig->Draw(app.GetRenderer());
        app.GetRenderer().EndFrame();
        std::string d = name;
        // The order is the same for all four directions: body, head, hair, helmet, weapon. Layers
        // that are not worn add no sprite.
        EXPECT_EQ(DrawnCells(), (std::vector<int>{CellX("body_1_" + d), CellX("head_2_" + d),
                                                  CellX("hair_0_" + d), CellX("helmet_1_" + d),
                                                  CellX("weapon_0_" + d)}))
            << d;
        // Only Right reports itself as flipped, yet it still asks for cells named right and not
        // left.
        EXPECT_EQ(rig->IsFlipped(), direction == RigDirection::Right);
        EXPECT_EQ(rig->CellName(RigLayer::Helmet), "helmet_1_" + d);
    }
}

TEST_F(CharacterRigTest, InstalledDrawingDrawsActiveRigsEachFrame) {
    CharacterRig::InstallDrawing(app);
    CharacterRig::InstallDrawing(app);  // a second install adds nothing
    app.Step(1.0f / 60.0f);
    // The rig wears the default appearance here. If the second install had added another drawing
    // pass, there would be 8 sprites.
    EXPECT_EQ(DrawnCells().size(), 4u);  // body, head, hair, bow
    rig->GetNode().SetActive(false);
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(DrawnCells().empty());
}

TEST_F(CharacterRigTest, BowShotPlaysOnceOverTheLoopingState) {
    rig->SetState(RigAction::Run);
    rig->PlayBowShot();
    EXPECT_TRUE(rig->IsPlayingAction());
    EXPECT_EQ(rig->CurrentAction(), RigAction::BowShot);
    // Two halves add up to exactly the full length, so the first check falls in the middle of the
    // shot and the second on its very end, where the action must already count as over.
    rig->Advance(CharacterRig::BOW_SHOT_SECONDS * 0.5f);
    EXPECT_GT(rig->CurrentPose().WeaponOffset.y, 0.0f);  // facing down, the bow is drawn back up
    rig->Advance(CharacterRig::BOW_SHOT_SECONDS * 0.5f);
    EXPECT_FALSE(rig->IsPlayingAction());
    // The shot is laid over the state and does not replace it, so Run is back without another
    // SetState.
    EXPECT_EQ(rig->CurrentAction(), RigAction::Run);
}

TEST_F(CharacterRigTest, DeathPlaysOnUnscaledTimeWhileTheGameIsPaused) {
    rig->SetDirection(RigDirection::Right);
    app.Step(1.0f / 60.0f);
    Engine::Time::SetTimeScale(0.0f);

    // On scaled time a paused game freezes the death at its first pose.
    rig->PlayDeath();
    // One second of real steps, but a time scale of 0 turns each into no progress.
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 30.0f);
    EXPECT_FALSE(rig->IsDeathFinished());
    EXPECT_FLOAT_EQ(rig->CurrentPose().Rotation, 0.0f);

    rig->SetUnscaledTime(true);
    int frames = 0;
    // The bound of 1000 frames turns a death that never finishes into a failed check instead of an
    // endless loop.
    while (!rig->IsDeathFinished() && frames < 1000) {
        app.Step(1.0f / 30.0f);
        ++frames;
    }
    // The number of 1/30 second steps needed, rounded up. The small subtraction absorbs float
    // error: a product of 30.00001 would otherwise round up to 31 where 30 steps are enough.
    EXPECT_EQ(frames, int(std::ceil(CharacterRig::DEATH_SECONDS * 30.0f - 1e-3f)));
    RigPose pose = rig->CurrentPose();
    // A quarter turn, which is half of pi. The absolute value accepts a fall to either side.
    EXPECT_NEAR(std::fabs(pose.Rotation), 1.5707963f, 1e-5f);  // lying down
    EXPECT_LT(pose.Alpha, 1.0f);

    // Death holds: no state, action or second death changes it.
    rig->SetState(RigAction::Run);
    rig->PlayBowShot();
    rig->PlayDeath();
    app.Step(1.0f / 30.0f);
    EXPECT_EQ(rig->CurrentAction(), RigAction::Death);
    EXPECT_TRUE(rig->IsDeathFinished());
    // State still being Idle shows that the Run request was dropped, not kept for later.
    EXPECT_EQ(rig->State(), RigAction::Idle);
}

TEST(CharacterRigArtTest, TheHeroAtlasHasEveryCellTheRigDraws) {
    auto atlas = CharacterRig::HeroAtlas();
    ASSERT_TRUE(atlas);
    std::vector<std::string> names;
    // Called only for its list of names; the atlas it returns is discarded. The list follows the
    // rig's own layers and look counts, so raising a count makes this test demand the matching art
    // in all four directions.
    TestAtlas(&names);
    for (const std::string& name : names) EXPECT_NE(atlas->Find(name), nullptr) << name;
}
