/*
 * Tracks one completion, by success or failure, whichever comes first; later calls change nothing.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Guard.h"

namespace Engine {

void AsyncOperation::Complete() { Finish(); }

void AsyncOperation::Fail(std::string error) {
    if (_done) return;
    _failed = true;
    _error = std::move(error);
    Finish();
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        Guard("Operation completion callback", callback);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    if (_done) return;
    _done = true;
    // Moved to a local first: a callback may subscribe again, which runs at once as _done is set,
    // without disturbing this loop.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) Guard("Operation completion callback", callback);
}

}  // namespace Engine
