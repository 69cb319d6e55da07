#pragma once
// An operation that finishes on a later frame (scene loads, web requests, backend calls); routines can
// await it and callers can subscribe to its completion.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    const std::string& Error() const { return _error; }
    float Progress() const { return _done ? 1.0f : _progress; }
    void SetProgress(float progress) { _progress = progress; }

    // Marks the operation finished and runs the completion callbacks, once.
    void Complete();
    void Fail(std::string error);

    // Runs `callback` when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> callback);

private:
    void Finish();

    bool _done = false;
    bool _failed = false;
    float _progress = 0;
    std::string _error;
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace Engine
