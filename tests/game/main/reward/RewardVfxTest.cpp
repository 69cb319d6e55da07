// The reward effects: the chest opening and the reveal grant first and then play shake, burst, tap and
// flight in that order; the coins jump out, fly their curve to the top bar's label and remove the effect.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/main/UITitleController.h"
#include "game/main/reward/RewardVfxTemplates.h"
#include "engine/ui/Toggle.h"
#include "game/main/hub/UIBotController.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

using namespace Vantor::Shop;
using Engine::Node;
using Inventory::Enums::ItemRarity;
using Vantor::Equipment::UIEquipmentController;
using Vantor::MainBase::UIVfxCoin;
using Vantor::Main::TypeResource;

namespace {

// The frame length for this file. The effects' times are whole multiples of it: 0.5 s is 10
// frames, 0.2 s is 4.
constexpr float DT = 0.05f;

// The screen that opens a reward: the effect's sequence runs as its routine.
class Screen : public Engine::Behaviour {};

class RewardVfx : public EquipmentTest::EquipmentFixture {
protected:
    // The base makes App and LogIn follows it, since rewards are stored for the player. The tweens
    // must be installed before an effect starts, or nothing would move.
    void SetUp() override {
        EquipmentFixture::SetUp();
        LogIn();
        Engine::Tweens::Install(*App);
        Node* canvas = Engine::Ui::CreateCanvas(App->GetRuntime(), "Canvas");
        ScreenNode = Engine::Ui::CreateRect(*canvas, "Shop", Engine::Canvas::REFERENCE_RESOLUTION);
        ScreenNode->GetBehaviour<Engine::RectTransform>()->Stretch();
        TheScreen = ScreenNode->AddBehaviour<Screen>();
        // The tab bar with its equipment tab low on the left.
        Engine::Toggle* toggle = Engine::Ui::CreateToggle(*canvas, "TglEquipment", {80, 80}, {-150, -440});
        Tab = &toggle->GetNode();
        // The items fly to the toggle that this controller holds, so the tests need a tab bar in
        // the scene. The reference is set while the node is being built.
        App->GetRuntime().Instantiate("TabBar", [&](Node& n) {
            n.AddBehaviour<Vantor::Main::UIBotController>()->_tglEquipment = Engine::Ref<Engine::Toggle>(toggle);
        });
    }
    void TearDown() override {
        // Tweens are shared by the whole process, so they are killed while the nodes they move
        // still exist.
        Engine::Tweens::KillAll();
        EquipmentFixture::TearDown();
    }

    void Run(float seconds) {
        // Rounds to the nearest frame count: 0.3f / 0.05f may come out just below 6, and cutting
        // it off would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / DT)); i < n; ++i) App->Step(DT);
    }
    // False for a node that is gone as well as for an inactive one. It looks at the node's own
    // flag, not at its parents.
    static bool Shown(const Engine::Ref<Node>& node) { return node && node->ActiveSelf(); }
    // Compares the icon's cell with the slot's unrevealed sprite. A widget without a slot or an
    // icon gives false too.
    static bool IsMystery(Node& widget) {
        auto* slot = widget.GetBehaviour<Vantor::Equipment::UIItemEquipmentControl>();
        return slot && slot->CurrentIcon() && slot->CurrentIcon()->ImgItemIcon->Cell == slot->SpriteItemMystery;
    }
    glm::vec2 TabPoint() const { return CanvasPoint(*Tab); }

    Node* ScreenNode = nullptr;
    Screen* TheScreen = nullptr;
    Node* Tab = nullptr;
};

}  // namespace

TEST_F(RewardVfx, AChestShakesBurstsWaitsForTheTapAndFliesItsItemsToTheEquipmentTab) {
    // One rarity with the weight 1.0 leaves the draw no choice, so the five items are common and
    // the low burst is certain.
    UIVfxOpenChest* chest = UIVfxOpenChest::QuickSetUp(*TheScreen, RewardVfxTemplates::Chest(), *ScreenNode,
                                                       RewardVfxTemplates::ItemSlot(), 5,
                                                       {{ItemRarity::Common, 1.0f}});
    ASSERT_NE(chest, nullptr);
    Engine::Ref<UIVfxOpenChest> ref(chest);
    chest->_speedItemFly = 2.0f;
    // At speed 2 the flight takes 1 / 2 = 0.5 s, one part of the 2.0 s expected here. The speed is
    // set first because the sum depends on it.
    EXPECT_FLOAT_EQ(chest->CalculateTotalVfxDuration(0.0f), 1.0f + 0.5f + 0.5f);
    // Granted before anything shows.
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 5u);
    ASSERT_EQ(chest->Items().size(), 5u);
    EXPECT_TRUE(Shown(Engine::Ref<Node>(&chest->_spriteChest->GetNode())));
    EXPECT_FALSE(Shown(chest->_vfxSmoke));
    EXPECT_FALSE(chest->_btnClose->GetNode().ActiveSelf());

    const glm::vec2 rest = chest->_spriteChest->GetNode().GetBehaviour<Engine::RectTransform>()->AnchoredPosition;
    // Collected over 8 frames, 0.4 s, because a shaking chest may pass through its resting place
    // on a single frame.
    bool shook = false;
    for (int i = 0; i < 8; ++i) {
        App->Step(DT);
        shook = shook || chest->_spriteChest->GetNode().GetBehaviour<Engine::RectTransform>()->AnchoredPosition != rest;
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(Shown(chest->_vfxSmoke));  // still shaking
    // Brings the time to 0.6 s. The shake ends between the check at 0.4 s and this one.
    Run(0.2f);
    // The burst: smoke, no glow, no chest, the low burst for common items, both places and the button.
    EXPECT_TRUE(Shown(chest->_vfxSmoke));
    EXPECT_FALSE(Shown(chest->_light));
    EXPECT_FALSE(chest->_spriteChest->GetNode().ActiveSelf());
    EXPECT_TRUE(Shown(chest->_vfxLowItem));
    EXPECT_FALSE(Shown(chest->_vfxHighItem));
    EXPECT_TRUE(Shown(chest->_multiItemContainer));
    EXPECT_TRUE(chest->_btnClose->GetNode().ActiveSelf());
    for (auto& item : chest->Items()) EXPECT_EQ(item->Parent(), chest->_multiItemContainer.Get());

    // Nothing moves until the tap.
    Run(2.0f);
    // The lines below use the raw pointer, so the test stops here if the effect is gone. It has
    // now waited longer than its whole calculated duration, which shows that the closing part
    // starts with the tap.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(chest->IsStartDestroy());
    for (auto& item : chest->Items()) EXPECT_TRUE(item->ActiveSelf());

    // Invokes the button's event directly, so no pointer or hit test is involved.
    chest->_btnClose->OnClick.Invoke();
    App->Step(DT);
    EXPECT_FALSE(Shown(chest->_blur));
    EXPECT_FALSE(Shown(chest->_vfxLowItem));
    // At speed 2 the items reach the tab in half a second, at the end scale, and hide.
    Run(0.5f);
    // 0.55 s have passed since the tap, just over the flight of 0.5 s. The hidden items keep their
    // position and scale, so both can still be measured.
    for (auto& item : chest->Items()) {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_NEAR(glm::distance(CanvasPoint(*item), TabPoint()), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(item->LocalScale.x, chest->_minScaleItem);
    }
    EXPECT_TRUE(ref);
    Run(1.1f);  // _timeWaitDestroy later the whole effect is gone
    EXPECT_FALSE(ref);
}

TEST_F(RewardVfx, TheChestPlacesItsItemsAndPicksItsBurstByTheirRarity) {
    struct Case {
        int Quantity;
        ItemRarity Rarity;
        bool High;
    };
    // The count picks the container, one item or several, and the rarity picks the burst: Rare
    // still gets the low one, Legendary the high one.
    const Case cases[] = {
        {1, ItemRarity::Common, false},
        {5, ItemRarity::Rare, false},
        {1, ItemRarity::Legendary, true},
        {3, ItemRarity::Legendary, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Quantity);
        UIVfxOpenChest* chest = UIVfxOpenChest::QuickSetUp(*TheScreen, RewardVfxTemplates::Chest(), *ScreenNode,
                                                           RewardVfxTemplates::ItemSlot(), c.Quantity,
                                                           {{c.Rarity, 1.0f}});
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->HaveHighItem(), c.High);
        ASSERT_EQ(chest->Items().size(), static_cast<size_t>(c.Quantity));
        if (c.Quantity == 1) {
            Node& item = *chest->Items().front();
            EXPECT_EQ(item.Parent(), chest->_oneItemContainer.Get());
            // A single item takes the whole rectangle of its container, not just its position.
            EXPECT_EQ(Engine::NodeRect(item), Engine::NodeRect(*chest->_oneItemContainer));
        } else {
            for (auto& item : chest->Items()) EXPECT_EQ(item->Parent(), chest->_multiItemContainer.Get());
        }
        Run(0.6f);
        EXPECT_EQ(Shown(chest->_vfxHighItem), c.High);
        EXPECT_EQ(Shown(chest->_vfxLowItem), !c.High);
        // No tap is given, so the effect would wait on. It is destroyed before the next case opens
        // its own chest.
        chest->GetNode().Destroy();
        App->Step(DT);
    }
}

TEST_F(RewardVfx, RewardsByCountShowUnrevealedAndTurnIntoTheRealOnesAfterTheShake) {
    // Here the numbers are counts and not weights: 2 rare and 1 legendary make 3 items. The one
    // legendary is enough for the high burst.
    UIVfxOpenItem* reveal = UIVfxOpenItem::QuickSetUp(*TheScreen, RewardVfxTemplates::Reveal(), *ScreenNode,
                                                      RewardVfxTemplates::ItemSlot(),
                                                      {{ItemRarity::Rare, 2}, {ItemRarity::Legendary, 1}});
    ASSERT_NE(reveal, nullptr);
    Engine::Ref<UIVfxOpenItem> ref(reveal);
    ASSERT_EQ(reveal->Items().size(), 3u);
    // The items are owned from the start, while their widgets still hide what they are.
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 3u);
    EXPECT_TRUE(reveal->HaveHighItem());
    for (auto& item : reveal->Items()) EXPECT_TRUE(IsMystery(*item));
    Run(0.3f);
    for (auto& item : reveal->Items()) EXPECT_TRUE(IsMystery(*item));  // still shaking
    EXPECT_FALSE(reveal->_btnClose->GetNode().ActiveSelf());
    Run(0.3f);
    for (auto& item : reveal->Items()) EXPECT_FALSE(IsMystery(*item));
    EXPECT_TRUE(Shown(reveal->_vfxHighItem));
    EXPECT_TRUE(Shown(reveal->_vfxSmoke));
    EXPECT_TRUE(reveal->_btnClose->GetNode().ActiveSelf());

    reveal->_btnClose->OnClick.Invoke();
    // The flight, the wait before removal and 0.2 s to spare, taken from the effect's own settings
    // so that the test follows a change of them.
    Run(1.0f / reveal->_speedItemFly + reveal->_timeWaitDestroy + 0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(RewardVfx, RewardsLandWhenTheEffectIsCutShortOrCannotBeMade) {
    struct Case {
        const char* Name;
        bool Made;
        bool CloseScreen;
    };
    const Case cases[] = {{"screen closed before the tap", true, true}, {"no effect", false, false}};
    // Counts on from what is owned now, because the second case adds to the items of the first.
    size_t owned = UIEquipmentController::InventoryItems.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty template makes QuickSetUp return null. The reward must be granted all the same.
        UIVfxOpenChest::Template chestTemplate = c.Made ? RewardVfxTemplates::Chest() : UIVfxOpenChest::Template{};
        UIVfxOpenItem::Template revealTemplate = c.Made ? RewardVfxTemplates::Reveal() : UIVfxOpenItem::Template{};
        // A popup of its own for each case, so closing it leaves ScreenNode for the next one.
        Node* screenNode = Engine::Ui::CreateRect(*ScreenNode, "Popup", {540, 960});
        auto* screen = screenNode->AddBehaviour<Screen>();
        auto* chest = UIVfxOpenChest::QuickSetUp(*screen, chestTemplate, *screenNode, RewardVfxTemplates::ItemSlot(),
                                                 2, {{ItemRarity::Common, 1.0f}});
        auto* reveal = UIVfxOpenItem::QuickSetUp(*screen, revealTemplate, *screenNode, RewardVfxTemplates::ItemSlot(),
                                                 {{ItemRarity::Rare, 1}});
        EXPECT_EQ(chest != nullptr, c.Made);
        EXPECT_EQ(reveal != nullptr, c.Made);
        if (c.CloseScreen) {
            // One frame lets the sequences begin. The popup then goes while they are still
            // shaking, and the routines that run on its screen go with it.
            App->Step(DT);
            screenNode->Destroy();
        }
        // Longer than a full sequence, so an item granted a second time by a late step would show
        // in the exact count.
        Run(3.0f);
        // 2 from the chest and 1 from the reveal.
        owned += 3;
        EXPECT_EQ(UIEquipmentController::InventoryItems.size(), owned);
        // Saved with the backend, not only in memory.
        EXPECT_TRUE(StepUntil([&] { return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() == owned; }));
    }
}

namespace {

// A top bar with its four labels in the upper corners.
class CoinVfx : public RewardVfx {
protected:
    // The base comes first because the bar and the button hang under its ScreenNode. The labels
    // sit at x 200, -200, 100 and 0, so a flight to the wrong one misses by at least 100 units.
    void SetUp() override {
        RewardVfx::SetUp();
        Node* bar = Engine::Ui::CreateRect(*ScreenNode, "TopBar", {540, 80}, {0, 440});
        Bar = bar->AddBehaviour<Vantor::Main::UITitleController>();
        Bar->_txtGold = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*bar, "Gold", "0", 20, {80, 30}, {200, 0}));
        Bar->_txtExp = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*bar, "Exp", "0", 20, {80, 30}, {-200, 0}));
        Bar->_txtDiamond = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*bar, "Diamond", "0", 20, {80, 30}, {100, 0}));
        Bar->_txtEnergy = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*bar, "Energy", "0", 20, {80, 30}, {0, 0}));
        Start = Engine::Ui::CreateRect(*ScreenNode, "BuyButton", {100, 60}, {0, -200});
        App->Step(DT);
    }
    Vantor::Main::UITitleController* Bar = nullptr;
    Node* Start = nullptr;
};

}  // namespace

TEST_F(CoinVfx, CoinsJumpOutFlyTheirCurveToTheLabelAndTheEffectRemovesItself) {
    int completed = 0;
    UIVfxCoin* vfx = UIVfxCoin::PlayVfx(TypeResource::GOLD, *Start, RewardVfxTemplates::Coin(), *ScreenNode);
    ASSERT_NE(vfx, nullptr);
    Engine::Ref<UIVfxCoin> ref(vfx);
    // Can be set after PlayVfx, since the effect needs frames to finish and none has run yet.
    vfx->OnComplete = [&] { ++completed; };
    EXPECT_EQ(vfx->_spriteCoin.Cell, "gold_0");
    const glm::vec2 from = CanvasPoint(*Start);
    const glm::vec2 label = CanvasPoint(Bar->_txtGold->GetNode());
    std::vector<Engine::Ref<Engine::RectTransform>> coins;
    // Coins are picked by name among the effect's children and held as Refs, because they
    // disappear during the test.
    for (size_t i = 0; i < vfx->GetNode().ChildCount(); ++i)
        if (vfx->GetNode().Child(i)->Name() == "Coin")
            coins.emplace_back(vfx->GetNode().Child(i)->GetBehaviour<Engine::RectTransform>());
    ASSERT_EQ(coins.size(), 15u);
    // The coins start invisible at scale 0, exactly on the button.
    for (auto& coin : coins) {
        EXPECT_EQ(coin->GetNode().LocalScale, glm::vec3(0.0f));
        EXPECT_EQ(coin->PivotPosition(), from);
        EXPECT_EQ(coin->SizeDelta, glm::vec2(50, 50));
    }

    // Each coin's way, frame by frame: out of the jump area never, then up to the label and a punch there.
    struct Track {
        float MaxScale = 0.0f;
        float Highest = -1e9f;
        // Negative while the coin exists; then the time of the first frame without it, written
        // once.
        float Gone = -1.0f;
        glm::vec2 Last{0.0f};
    };
    std::vector<Track> tracks(coins.size());
    float t = 0.0f;
    bool afterJump = false;
    // Ends with the effect, or at 3 s if it should hang. The coins are looked at after the step,
    // so those that vanish together with the effect still get their time.
    while (t < 3.0f && ref) {
        App->Step(DT);
        t += DT;
        for (size_t i = 0; i < coins.size(); ++i) {
            Track& track = tracks[i];
            if (!coins[i]) {
                if (track.Gone < 0) track.Gone = t;
                continue;
            }
            const glm::vec2 p = coins[i]->PivotPosition();
            // Overwritten on every frame the coin is alive, so it ends as the last place before
            // the coin vanished.
            track.Last = p;
            track.MaxScale = std::max(track.MaxScale, coins[i]->GetNode().LocalScale.x);
            track.Highest = std::max(track.Highest, p.y);
            // During the jump-out a coin stays within 100 units to each side, and may rise 80
            // above the 100 of its landing area. The small tolerance covers the error of adding DT
            // to t.
            if (t <= 0.5f + 1e-4f) {
                EXPECT_LE(std::abs(p.x - from.x), 100.0f + 1e-3f);
                EXPECT_LE(p.y - from.y, 100.0f + 80.0f + 1e-3f);
            }
            // Frame 16, where the jump-out of 0.5 s and the pause of 0.3 s are over. The coins are
            // at full size and at rest within 100 units of the button.
            if (std::abs(t - 0.8f) < 1e-4f) {
                afterJump = true;
                EXPECT_FLOAT_EQ(coins[i]->GetNode().LocalScale.x, 1.0f);
                EXPECT_LE(std::abs(p.x - from.x), 100.0f + 1e-3f);
                EXPECT_LE(std::abs(p.y - from.y), 100.0f + 1e-3f);
            }
        }
    }
    // Without this the checks at 0.8 s could be skipped unnoticed if t missed that moment.
    EXPECT_TRUE(afterJump);
    for (const Track& track : tracks) {
        // Gone after the jump-out, the pause, a delay of at most 0.2 s, the 0.2 s flight and the punch.
        EXPECT_GE(track.Gone, 0.5f + 0.3f + 0.2f + 0.2f - 1e-3f);
        // With no delay a coin is gone at 1.2 s at the earliest. The longest delay adds 0.2 s and
        // two frames add 0.1 s, so 1.5 s is the limit.
        EXPECT_LE(track.Gone, 0.5f + 0.3f + 0.2f + 0.2f + 0.2f + 2 * DT + 1e-3f);
        EXPECT_NEAR(glm::distance(track.Last, label), 0.0f, 1e-2f);
        // The punch grows the coin to 1.3. Frames may fall just beside the peak, hence the
        // tolerance.
        EXPECT_NEAR(track.MaxScale, 1.3f, 0.05f);
    }
    EXPECT_FALSE(ref);
    // Once for the whole effect, not once for each of the 15 coins.
    EXPECT_EQ(completed, 1);
}

TEST_F(CoinVfx, EachResourceFliesToItsOwnLabelAndTheOthersAreRefused) {
    struct Case {
        TypeResource Type;
        const char* Label;  // empty: no label, no effect
    };
    const Case cases[] = {{TypeResource::GOLD, "Gold"},       {TypeResource::EXP, "Exp"},
                          {TypeResource::DIAMOND, "Diamond"}, {TypeResource::ENERGY, "Energy"},
                          {TypeResource::LEVEL, ""},          {TypeResource::ADS, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Vantor::Main::NameOf(c.Type));
        UIVfxCoin* vfx = UIVfxCoin::PlayVfx(c.Type, *Start, RewardVfxTemplates::Coin(), *ScreenNode);
        EXPECT_EQ(vfx != nullptr, *c.Label != 0);
        if (!vfx) continue;
        vfx->_quantityCoin = 1;
        std::vector<glm::vec2> seen;
        Engine::Ref<UIVfxCoin> ref(vfx);
        Engine::Ref<Engine::RectTransform> coin;
        for (size_t i = 0; i < vfx->GetNode().ChildCount(); ++i)
            if (vfx->GetNode().Child(i)->Name() == "Coin") coin = vfx->GetNode().Child(i)->GetBehaviour<Engine::RectTransform>();
        glm::vec2 last{0.0f};
        // At most 60 frames, 3 s. The coin's place is read while it exists, so last keeps its end
        // point after the effect is gone.
        for (int i = 0; i < 60 && ref; ++i) {
            App->Step(DT);
            if (coin) last = coin->PivotPosition();
        }
        EXPECT_FALSE(ref);
        // The path is looked up from the screen, as in "TopBar/Gold", so the label is found apart
        // from the controller's fields.
        EXPECT_NEAR(glm::distance(last, CanvasPoint(*ScreenNode->Find(std::string("TopBar/") + c.Label))), 0.0f, 1e-2f);
    }
}
