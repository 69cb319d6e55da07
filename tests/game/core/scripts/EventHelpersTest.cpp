/*
 * Drives UI widgets and world boxes through a simulated pointer and stepped frames, then checks
 * which callbacks fired and in what order. A fixture owns the app, the pointer driver and one
 * canvas; a test hangs a behaviour on a widget or box, fills in its callback fields, and lets the
 * driver move the pointer or step time. Callbacks append names to a list or bump a counter, which
 * is compared with the expected sequence. Screen size, input and time scale are set through static
 * calls, so the fixture sets the screen size at the start and resets input at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/scripts/ButtonExtension.h"
#include "game/core/scripts/Collider2D.h"
#include "game/core/scripts/ObjectColliderEvent.h"
#include "game/core/scripts/ObjectMouseEvent.h"
#include "game/core/scripts/ObjectPointerEvent.h"
#include "game/core/ui/ToggleExtension.h"

using namespace Engine;
using Core::Event::Collision2D;
using Core::Event::ObjectColliderEvent;
using Core::Extension::ButtonExtension;
using Core::Support::Collider2D;
using Core::Support::ObjectMouseEvent;
using Core::Support::ObjectPointerEvent;
using Core::UI::ToggleExtension;

namespace {

// 50 fixed steps a second, as a physics clock would run.
AppConfig FiftyStepsASecond() {
    AppConfig config;
    // 0.02 seconds is 1/50, while the driver's frames run at 60 per second, so some frames contain
    // no fixed step. Hold counts therefore follow elapsed time and not the number of frames.
    config.SimulationStep = 0.02f;
    return config;
}

class EventHelpers : public ::testing::Test {
protected:
    EventHelpers() : app(FiftyStepsASecond()), driver(app) {
        // Set before the canvas is created, so that every test starts from the same screen size
        // whatever ran earlier.
        Canvas::SetScreenSize({0, 0});
        canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    }
    // Input is reached through static calls and outlives the fixture, so a pointer left down by
    // one test would otherwise carry over into the next.
    ~EventHelpers() override { Input::Reset(); }

    // A UI widget: image + behaviour, 100x100 at the canvas centre.
    template <typename T>
    T* Widget(const char* name, glm::vec2 position = {0, 0}) {
        Image* image = Ui::CreateImage(*canvas, name, {100, 100}, position);
        // The behaviour shares the image's node, which is why tests can reach the Image again
        // through the behaviour's GetNode().
        return image->GetNode().AddBehaviour<T>();
    }
    // A world object with a 1x1 box at `position`.
    Node* BoxAt(const char* name, glm::vec2 position) {
        Node* node = app.GetRuntime().CreateNode(name);
        node->LocalPosition = {position, 0.0f};
        node->AddBehaviour<Collider2D>();
        return node;
    }
    // The driver takes canvas points, so a world position goes through pointer coordinates first
    // and is then mapped to the canvas.
    static glm::vec2 CanvasPointOf(glm::vec2 world) {
        return Canvas::ScreenToCanvas(Collider2D::WorldToPointer(world));
    }

    // Must stay declared before driver: members are constructed in declaration order and the
    // driver is built from the app.
    App app;
    UiTestDriver driver;
    Node* canvas = nullptr;
};

}  // namespace

TEST_F(EventHelpers, HeldButtonFiresAtTheFixedRateUntilReleased) {
    auto* button = Widget<ButtonExtension>("Hold");
    int holds = 0, clicks = 0;
    button->OnHold.AddListener([&] { ++holds; });
    button->OnClick.AddListener([&] { ++clicks; });

    driver.Step(7);
    EXPECT_EQ(holds, 0);
    // The widget sits at the canvas centre, (270, 480) in the driver's coordinates, and spans 50
    // to each side.
    driver.PointerDown({270, 480});
    driver.Step(29);  // half a second held, at 60 frames per second
    EXPECT_TRUE(button->IsHolding());
    // 29 frames of 1/60 second are about 0.483 seconds, or 24 fixed steps of 0.02; 30 frames would
    // give 25. The range leaves room for where the press falls between steps.
    EXPECT_GE(holds, 24);
    EXPECT_LE(holds, 26);

    driver.PointerUp();
    // Read after the release, so a hold fired during the release itself is still counted; from
    // here on the number must not move.
    const int afterRelease = holds;
    driver.Step(30);
    EXPECT_EQ(holds, afterRelease);
    EXPECT_LE(afterRelease, 26);
    EXPECT_EQ(clicks, 1);  // still an ordinary button

    // Paused game time: no fixed steps, so no hold events; a button switched off stops holding.
    driver.PointerDown({270, 480});
    Time::SetTimeScale(0.0f);
    const int beforePause = holds;
    driver.Step(30);
    // Unpaused, 30 frames would bring about 25 holds. One is tolerated around the moment the scale
    // drops to zero.
    EXPECT_LE(holds - beforePause, 1);
    Time::SetTimeScale(1.0f);
    // The pointer stays down throughout, so the button going inactive is what ends the hold.
    // Showing it again must not resume the hold without a new press.
    button->GetNode().SetActive(false);
    const int beforeOff = holds;
    driver.Step(30);
    EXPECT_EQ(holds, beforeOff);
    button->GetNode().SetActive(true);
    driver.Step(30);
    EXPECT_EQ(holds, beforeOff) << "not held any more once shown again";
    driver.PointerUp();
}

TEST_F(EventHelpers, ToggleShowsItsGraphicOnlyWhileOff) {
    Node* node = app.GetRuntime().Instantiate(
        "Toggle",
        [](Node& n) {
            n.AddBehaviour<RectTransform>()->SizeDelta = {100, 100};
            n.AddBehaviour<Image>();
            // Set on inside the setup callback and without notification, so the first check sees
            // the starting state being applied and not a reaction to a change.
            n.AddBehaviour<ToggleExtension>()->SetIsOnWithoutNotify(true);
        },
        canvas);
    auto* image = node->GetBehaviour<Image>();
    auto* toggle = node->GetBehaviour<ToggleExtension>();
    EXPECT_FALSE(image->Enabled()) << "a toggle that starts on hides its graphic from the start";
    toggle->SetIsOn(false);
    EXPECT_TRUE(image->Enabled());
    toggle->SetIsOn(true);
    EXPECT_FALSE(image->Enabled());

    // A toggle nobody has set is off, so its graphic shows.
    auto* fresh = Widget<ToggleExtension>("Off");
    EXPECT_TRUE(fresh->GetNode().GetBehaviour<Image>()->Enabled());
}

TEST_F(EventHelpers, PointerRelayPassesEveryUiPointerEvent) {
    auto* relay = Widget<ObjectPointerEvent>("Relay");
    Ui::CreateImage(relay->GetNode(), "Child", {20, 20});
    std::vector<std::string> seen;
    // Consecutive repeats (a drag's many steps) are kept once.
    auto record = [&](const char* name) {
        // The name is captured by value because it is a parameter of record and is gone by the
        // time the event fires; seen is captured by reference so that all six callbacks share one
        // list.
        return [&seen, name](const PointerEvent&) {
            if (seen.empty() || seen.back() != name) seen.push_back(name);
        };
    };
    relay->ActionPointerDown = record("down");
    relay->ActionPointerUp = record("up");
    relay->ActionPointerEnter = record("enter");
    relay->ActionPointerExit = record("exit");
    relay->ActionPointerDrag = record("drag");
    relay->ActionPointerClick = record("click");

    driver.PointerMove({20, 20});
    driver.PointerMove({270, 480});  // over the child: still inside
    driver.ClickAt({270, 480});
    driver.DragFromTo({250, 480}, {300, 480});
    driver.PointerMove({20, 20});
    // The click gives down, up, click. The drag from x 250 to 300 stays within the widget's 220 to
    // 320, so it ends with up but no second click, and passing over the child adds no exit or
    // enter.
    const std::vector<std::string> expected = {"enter", "down", "up", "click", "down", "drag", "up", "exit"};
    EXPECT_EQ(seen, expected);

    // Unset fields: the same events do nothing.
    auto* quiet = Widget<ObjectPointerEvent>("Quiet", {0, 300});
    ASSERT_NE(quiet, nullptr);
    seen.clear();
    relay->GetNode().SetActive(false);
    // The quiet widget is 300 above the centre, so its middle is at 480 + 300 = 780.
    driver.ClickAt({270, 780});
    driver.DragFromTo({250, 780}, {300, 780});
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventHelpers, MouseRelayPicksTheBoxUnderThePointer) {
    Node* box = BoxAt("Box", {0, 0});
    auto* relay = box->AddBehaviour<ObjectMouseEvent>();
    std::vector<std::string> seen;
    int overs = 0;
    relay->ActionMouseEnter = [&] { seen.push_back("enter"); };
    relay->ActionMouseExits = [&] { seen.push_back("exit"); };
    relay->ActionMouseDown = [&] { seen.push_back("down"); };
    relay->ActionMouseUp = [&] { seen.push_back("up"); };
    relay->ActionMouseDrag = [&] { seen.push_back("drag"); };
    relay->ActionMouseOver = [&] { ++overs; };

    // The box reaches 0.5 from its centre on both axes, so (0.2, -0.3) is inside and (2, 0) is
    // outside.
    const glm::vec2 inside = CanvasPointOf({0.2f, -0.3f});
    const glm::vec2 outside = CanvasPointOf({2.0f, 0.0f});
    driver.PointerMove(outside);
    EXPECT_TRUE(seen.empty());
    driver.PointerMove(inside);
    driver.PointerDown(inside);
    driver.PointerMove(outside);  // dragged off the box: still a drag of this press
    driver.PointerUp();
    // The drag comes before the exit, and the release is still reported to the box where the press
    // began, although the pointer has left it.
    const std::vector<std::string> expected = {"enter", "down", "drag", "exit", "up"};
    EXPECT_EQ(seen, expected);
    // Matches the two pointer calls made with the pointer on the box, the move and the press;
    // moving off and releasing add none.
    EXPECT_EQ(overs, 2);

    // A press that starts outside the box is not the box's press.
    seen.clear();
    driver.PointerDown(outside);
    driver.PointerMove(inside);
    driver.PointerUp();
    const std::vector<std::string> hoverOnly = {"enter"};
    EXPECT_EQ(seen, hoverOnly);

    // A relay with nothing set does nothing, even under the pointer.
    BoxAt("Silent", {0, 0})->AddBehaviour<ObjectMouseEvent>();
    driver.ClickAt(inside);
}

TEST_F(EventHelpers, ColliderRelayReportsOverlapsAsTriggersOrCollisions) {
    Node* self = BoxAt("Self", {0, 0});
    auto* relay = self->AddBehaviour<ObjectColliderEvent>();
    std::vector<std::string> seen;
    relay->ActionTriggerEnter = [&](Collider2D& other) { seen.push_back("trigger enter " + other.GetNode().Name()); };
    relay->ActionTriggerStay = [&](Collider2D& other) { seen.push_back("trigger stay " + other.GetNode().Name()); };
    relay->ActionTriggerExit = [&](Collider2D& other) { seen.push_back("trigger exit " + other.GetNode().Name()); };
    // A collision wraps a pointer to the other collider, whereas the trigger callbacks receive
    // that collider directly.
    auto name = [](const Collision2D& c) { return c.Collider->GetNode().Name(); };
    relay->ActionCollisionEnter = [&](const Collision2D& c) { seen.push_back("enter " + name(c)); };
    relay->ActionCollisionStay = [&](const Collision2D& c) { seen.push_back("stay " + name(c)); };
    relay->ActionCollisionExit = [&](const Collision2D& c) { seen.push_back("exit " + name(c)); };

    Node* wall = BoxAt("Wall", {5, 0});
    Node* zone = BoxAt("Zone", {-5, 0});
    // The flag on the other collider decides the path: Zone is reported through the trigger
    // callbacks, Wall through the collision ones.
    zone->GetBehaviour<Collider2D>()->IsTrigger = true;
    driver.Step();
    EXPECT_TRUE(seen.empty());

    wall->LocalPosition = {0.9f, 0, 0};  // boxes of 1 touch up to 1 apart
    zone->LocalPosition = {-0.5f, 0, 0};
    // The first step reports the enters and the second the stays. Wall and Zone are 0.9 and 0.5
    // from Self, both under 1.
    driver.Step(2);
    wall->LocalPosition = {3, 0, 0};
    // Switching a collider off ends its overlap just as moving it away does, so Zone must still
    // get its exit.
    zone->SetActive(false);
    driver.Step();
    // The second step would expose an exit that is repeated or a stay that follows it.
    driver.Step();
    const std::vector<std::string> expected = {"enter Wall", "trigger enter Zone", "stay Wall",
                                               "trigger stay Zone", "exit Wall", "trigger exit Zone"};
    EXPECT_EQ(seen, expected);

    // An unset relay: overlaps go unreported and nothing breaks.
    BoxAt("Quiet", {0, 0})->AddBehaviour<ObjectColliderEvent>();
    wall->LocalPosition = {0, 0, 0};
    driver.Step(2);
}
