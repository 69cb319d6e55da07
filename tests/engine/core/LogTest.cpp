#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Engine;

// Sinks that log, remove themselves and add others while a line is handed out: nothing deadlocks or
// recurses, and every capture sees each line once.
TEST(Log, SinksMayLogAndChangeTheSinkListWhileTheyRun) {
    LogCapture capture;
    int echoes = 0;
    int added = 0;
    const int echo = Log::AddSink([&](const LogEntry& e) {
        ++echoes;
        Log::Warning("echo of '{}'", e.Message);  // printed, not handed back to the sinks
    });
    int once = 0;
    int self = 0;
    self = Log::AddSink([&](const LogEntry&) {
        ++once;
        Log::RemoveSink(self);
        added = Log::AddSink([&](const LogEntry&) {});
    });

    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(echoes, 2);
    EXPECT_EQ(once, 1);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Message, "first");
    EXPECT_EQ(entries[1].Message, "second");
    Log::RemoveSink(echo);
    Log::RemoveSink(added);
}

// A capture made and dropped on one thread while others log: once it is gone its sink is never called.
TEST(Log, ACaptureEndsSafelyWhileOtherThreadsLog) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&stop] {
            while (!stop) Log::Info("busy");
        });
    for (int i = 0; i < 200; ++i) {
        LogCapture capture;
        Log::Info("mine");
        EXPECT_TRUE(capture.Contains("mine"));
    }
    stop = true;
    for (auto& w : writers) w.join();
}
