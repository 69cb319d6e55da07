// The map selection screen headless against an embedded backend: the map records read at login, locked and
// unlocked cards, the description and Choose following the centred card, the snap to the centred card once
// the scroll slows down, and Choose saving both records.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "MatchFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/map/MapScreenTemplate.h"
#include "tests/game/core/mn/ResourcesFixture.h"

using namespace Vantor;
using Core::PlayFab::PlayFabMN;
using Map::MapScreenTemplate;
using Map::UIMapController;

namespace {

// The screen is built from four maps, Meadow, Crypt, Grove and Peak at indices 0 to 3, of which
// only Grove is marked new. The chosen and unlocked indices are statics of UIMapController, so a
// test can set them before it opens the screen.
class MapSelection : public ResourcesTest::ResourcesFixture {
protected:
    std::shared_ptr<Map::MapDataSO> maps = std::make_shared<Map::MapDataSO>();

    void SetUp() override {
        ResourcesFixture::SetUp();
        Engine::Tweens::Install(*_app);
        for (const char* name : {"Meadow", "Crypt", "Grove", "Peak"}) {
            Map::MapData map = MatchTest::MakeMap({30}, name);
            map.Description = std::string("About ") + name;
            map.IsNew = std::string(name) == "Grove";
            maps->MapDatas.push_back(map);
        }
        MapScreenTemplate::Register(maps);
        StartManagers();
    }
    void TearDown() override {
        ResourcesFixture::TearDown();
        // Panel templates and both indices are static and outlive the fixture; left alone, they
        // would leak into the next test.
        Core::UI::PanelTemplates::Clear();
        UIMapController::IndexCurrentMap = 0;
        UIMapController::IndexMapUnlock = 0;
    }

    UIMapController& Open() {
        UIMapController::Open();
        // A frame is stepped before the instance is handed out, so tests start from a screen that
        // has had one update.
        Frames(1);
        return *UIMapController::Instance();
    }
    static std::string Description(UIMapController& screen) { return screen._txtCurrentMapDescription->Content; }
    static bool CanChoose(UIMapController& screen) { return screen._btnChoose->Interactable; }
    // Moves the scroll to `cards` card widths from the first card, standing still.
    static void ScrollTo(UIMapController& screen, float cards) {
        // Offsets grow as the content moves left: card 2 is at an offset of +2 spacings, which is
        // a content position of -2 spacings.
        screen._scroll->SetOffset({cards * MapScreenTemplate::CARD_SPACING, 0});
        // Left-over speed would carry the content on and make the scroll count as still moving.
        screen._scroll->SetVelocity({0, 0});
    }
};

TEST_F(MapSelection, ANewAccountHasTheFirstMapChosenAndUnlockedAndTheOthersLocked) {
    // Both start away from zero, so the zeros below must come from Init treating missing records
    // as a new account.
    UIMapController::IndexMapUnlock = UIMapController::IndexCurrentMap = 3;
    UIMapController::Init();  // no records yet
    EXPECT_EQ(UIMapController::IndexMapUnlock, 0);
    EXPECT_EQ(UIMapController::IndexCurrentMap, 0);

    auto& screen = Open();
    ASSERT_EQ(screen.Cards().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Map::UIMap& card = *screen.Cards()[i];
        EXPECT_EQ(card.IsBlock, i > 0) << i;
        EXPECT_EQ(card._objBlock->ActiveSelf(), i > 0) << i;
        EXPECT_EQ(card._objNew->ActiveSelf(), i == 2) << i;
        EXPECT_EQ(card._txtName->Content, maps->MapDatas[i].Name);
    }
    EXPECT_EQ(Description(screen), "About Meadow");
    EXPECT_TRUE(CanChoose(screen));
    // A locked card can be brought to the centre, but Choose stays disabled there.
    for (float at : {1.0f, 3.0f}) {
        ScrollTo(screen, at);
        Frames(1);
        EXPECT_EQ(screen.CenteredIndex(), static_cast<int>(at));
        EXPECT_FALSE(CanChoose(screen)) << at;
    }
}

TEST_F(MapSelection, TheCentredCardDrivesDescriptionHighlightAndChooseFromTheFirstFrame) {
    // Unlocked means index 2 and below, so Peak at index 3 is the one card that cannot be chosen.
    UIMapController::IndexMapUnlock = 2;
    UIMapController::IndexCurrentMap = 2;  // stored, but the screen opens at its first card
    auto& screen = Open();
    Frames(1);
    EXPECT_EQ(screen.CenteredIndex(), 0);
    EXPECT_EQ(Description(screen), "About Meadow");
    EXPECT_FLOAT_EQ(screen.Cards()[0]->GetNode().LocalScale.x, UIMapController::SELECTED_SCALE);
    EXPECT_EQ(UIMapController::IndexCurrentMap, 2);

    struct Case {
        float At;
        int Centered;
        bool Choosable;
    };
    // 1.4 lies nearer to card 1 than to card 2. The order also goes back from a locked card to an
    // unlocked one, so Choose has to be enabled again.
    for (const Case& c : {Case{2.0f, 2, true}, Case{3.0f, 3, false}, Case{1.4f, 1, true}}) {
        ScrollTo(screen, c.At);
        Frames(1);
        EXPECT_EQ(screen.CenteredIndex(), c.Centered) << c.At;
        EXPECT_EQ(Description(screen), maps->MapDatas[size_t(c.Centered)].Description) << c.At;
        EXPECT_EQ(CanChoose(screen), c.Choosable) << c.At;
        for (size_t i = 0; i < screen.Cards().size(); ++i)
            EXPECT_FLOAT_EQ(screen.Cards()[i]->GetNode().LocalScale.x,
                            int(i) == c.Centered ? UIMapController::SELECTED_SCALE : 1.0f)
                << c.At << " card " << i;
    }
}

TEST_F(MapSelection, ASlowScrollSnapsToTheCentredCardAndChooseSavesBothRecords) {
    UIMapController::IndexMapUnlock = 3;
    auto& screen = Open();
    Engine::RectTransform& content = *screen._scroll->Content;

    // Still moving fast: no snap however long it lasts.
    ScrollTo(screen, 1.6f);
    // Speed and offset are put back before each frame, so the content neither slows down nor
    // drifts off while the ten frames pass.
    for (int i = 0; i < 10; ++i) {
        screen._scroll->SetVelocity({-1000, 0});
        screen._scroll->SetOffset({1.6f * MapScreenTemplate::CARD_SPACING, 0});
        Frames(1);
    }
    EXPECT_FALSE(screen.IsSnapping());

    // Slow: after the inactivity time the content settles with card 2 in the middle.
    ScrollTo(screen, 1.6f);
    Frames(1);
    EXPECT_EQ(screen.CenteredIndex(), 2);
    // Both waits are capped at ten frames, so a snap that never starts or never ends fails the
    // checks instead of hanging the test.
    for (int i = 0; i < 10 && !screen.IsSnapping(); ++i) Frames(1);
    EXPECT_TRUE(screen.IsSnapping());
    for (int i = 0; i < 10 && screen.IsSnapping(); ++i) Frames(1);
    EXPECT_FALSE(screen.IsSnapping());
    EXPECT_NEAR(content.AnchoredPosition.x, -2 * MapScreenTemplate::CARD_SPACING, 0.01f);
    EXPECT_EQ(screen.CenteredIndex(), 2);

    screen._btnChoose->OnClick.Invoke();
    EXPECT_EQ(UIMapController::IndexCurrentMap, 2);
    EXPECT_FALSE(UIMapController::IsOpen());
    // The panel is closed at once, while the records may reach the backend some frames later,
    // hence the stepping until the key appears.
    ASSERT_TRUE(StepUntil([&] { return Stored().count(UIMapController::KEY_INDEX_MAP_UNLOCK) > 0; }));
    auto stored = Stored();
    EXPECT_EQ(stored[UIMapController::KEY_INDEX_CURRENT_MAP].Value, "2");
    EXPECT_EQ(stored[UIMapController::KEY_INDEX_MAP_UNLOCK].Value, "3");  // unchanged, still written

    // The next login reads them back.
    UIMapController::IndexCurrentMap = UIMapController::IndexMapUnlock = 0;
    // The statics were zeroed just above, so the 2 and 3 below can only come from the stored
    // records.
    UIMapController::Init();
    EXPECT_EQ(UIMapController::IndexCurrentMap, 2);
    EXPECT_EQ(UIMapController::IndexMapUnlock, 3);
}

}  // namespace
