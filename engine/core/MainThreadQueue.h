#pragma once
// MainThreadQueue: work handed to the main loop from any thread. Posted actions run in posting order at the
// start of the next frame (Runtime::BeginFrame), on the main thread.
#include <functional>

namespace Engine {

class MainThreadQueue {
public:
    // Thread-safe. The action runs on the main thread during a later frame.
    static void Post(std::function<void()> action);
    // Runs every action posted so far (actions they post wait for the next call). Main thread only.
    // Returns the number of actions run.
    static int RunPending();
    // Drops every action not yet run (tests, between cases).
    static void Clear();
};

}  // namespace Engine
