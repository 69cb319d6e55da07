#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

// Listeners that change the list they sit in: additions wait for the next invoke, removals take effect at
// once, and nothing runs on freed memory (the additions force the list to grow under a running listener).
TEST(UiEvent, ListenersMayAddAndRemoveListenersWhileTheEventRuns) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    int second = 0;
    int self = 0;
    self = event.AddListener([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.RemoveListener(self);
        for (int i = 0; i < 64; ++i) event.AddListener([&](int w) { calls.push_back("new" + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.AddListener([&](int v) {
        calls.push_back("third" + std::to_string(v));
        event.RemoveListener(second);
    });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "second1", "third1"}));
    EXPECT_EQ(event.ListenerCount(), 1u + 64u);

    calls.clear();
    event.Invoke(2);
    ASSERT_EQ(calls.size(), 65u);
    EXPECT_EQ(calls.front(), "third2");
    EXPECT_EQ(calls.back(), "new2");
}

TEST(UiEvent, AListenerRemovedByAnEarlierOneIsNotCalledAndClearingInsideInvokeIsSafe) {
    UiEvent<> event;
    int later = 0;
    int laterId = 0;
    event.AddListener([&] { event.RemoveListener(laterId); });
    laterId = event.AddListener([&] { ++later; });
    event.Invoke();
    EXPECT_EQ(later, 0);

    int calls = 0;
    event.AddListener([&] {
        ++calls;
        event.RemoveAllListeners();
    });
    event.AddListener([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}
