// The hub's red dots: one state per channel with a change event that the first Set always raises, and
// badges that show their own channel, also when enabled after the change.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/notification/UINotificationBadge.h"

using namespace Vantor::Notification;

namespace {

class NotificationDots : public ::testing::Test {
protected:
    NotificationDots() {
        NotificationMN::Reset();
        _listener = NotificationMN::SubscribeNotifyChanged(
            [this](TypeNotification tag, bool isActive) { events.emplace_back(tag, isActive); });
    }
    ~NotificationDots() override {
        NotificationMN::UnsubscribeNotifyChanged(_listener);
        NotificationMN::Reset();
    }

    // A button with a badge of `channel` and its dot, shown at first.
    UINotificationBadge* Badge(TypeNotification channel, Engine::Node*& dot, bool active = true) {
        Engine::Node* button = app.GetRuntime().CreateNode("Button");
        button->SetActive(active);
        dot = app.GetRuntime().CreateNode("RedDot", button);
        auto* badge = button->AddBehaviour<UINotificationBadge>();
        badge->SetUp(channel, dot);
        return badge;
    }

    Engine::App app;
    std::vector<std::pair<TypeNotification, bool>> events;

private:
    int _listener = 0;
};

using Event = std::pair<TypeNotification, bool>;

}  // namespace

TEST_F(NotificationDots, ASetRaisesTheEventOnlyWhenTheStateChanges) {
    NotificationMN::Set(TypeNotification::NewRune, true);
    NotificationMN::Set(TypeNotification::NewRune, true);
    EXPECT_TRUE(NotificationMN::IsActive(TypeNotification::NewRune));
    NotificationMN::Set(TypeNotification::NewRune, false);
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::NewRune));
    // The first Set of a channel raises the event even when it stores false.
    NotificationMN::Set(TypeNotification::DailyReward, false);
    NotificationMN::Set(TypeNotification::DailyReward, false);
    EXPECT_EQ(events, (std::vector<Event>{{TypeNotification::NewRune, true},
                                          {TypeNotification::NewRune, false},
                                          {TypeNotification::DailyReward, false}}));
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::NewMap)) << "never set";
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::MissionDaily)) << "channels are apart";
}

TEST_F(NotificationDots, ABadgeShowsItsOwnChannelOnly) {
    Engine::Node* equipmentDot = nullptr;
    Engine::Node* runeDot = nullptr;
    Badge(TypeNotification::NewEquipment, equipmentDot);
    Badge(TypeNotification::NewRune, runeDot);
    EXPECT_FALSE(equipmentDot->ActiveSelf()) << "an unset channel shows no dot";
    EXPECT_FALSE(runeDot->ActiveSelf());

    NotificationMN::Set(TypeNotification::NewEquipment, true);
    EXPECT_TRUE(equipmentDot->ActiveSelf());
    EXPECT_FALSE(runeDot->ActiveSelf()) << "another channel's event is ignored";

    NotificationMN::Set(TypeNotification::NewEquipment, false);
    EXPECT_FALSE(equipmentDot->ActiveSelf());
}

TEST_F(NotificationDots, ABadgeReadsTheStateWhenEnabled) {
    Engine::Node* dot = nullptr;
    UINotificationBadge* badge = Badge(TypeNotification::MissionDaily, dot, false);
    NotificationMN::Set(TypeNotification::MissionDaily, true);
    badge->GetNode().SetActive(true);
    EXPECT_TRUE(dot->ActiveSelf()) << "set while the screen was closed";

    // A closed screen's badge listens to nothing, and catches up when it opens again.
    badge->GetNode().SetActive(false);
    NotificationMN::Set(TypeNotification::MissionDaily, false);
    EXPECT_TRUE(dot->ActiveSelf());
    badge->GetNode().SetActive(true);
    EXPECT_FALSE(dot->ActiveSelf());

    // A destroyed badge is no longer called.
    badge->GetNode().Destroy();
    app.Step(0.02f);
    NotificationMN::Set(TypeNotification::MissionDaily, true);
    EXPECT_EQ(events.size(), 3u);
}
