/*
 * Holds actions posted from any thread in one mutex-guarded list until RunPending takes the whole
 * list and runs it in posting order on the calling thread.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/Guard.h"

namespace Engine {
namespace {

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

int MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so an action may itself call Post without deadlocking;
        // what it posts waits for the next RunPending.
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& action : batch) Guard("Main-thread action", [&] { action(); });
    return static_cast<int>(batch.size());
}

// Drops waiting actions without running them; a batch RunPending has already taken still runs.
void MainThreadQueue::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

}  // namespace Engine
