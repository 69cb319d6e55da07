#pragma once
// Routines: waiting code written as C++20 coroutines, owned by a behaviour and stepped once per frame after
// Update. A routine stops when its owner is disabled or destroyed.
//
//   Engine::Routine Blink() {
//       co_await Engine::Wait(0.5f);          // scaled time
//       co_await Engine::WaitRealtime(1.0f);  // unscaled time
//       co_await Engine::WaitUntil([&] { return _ready; });
//       co_await Engine::NextFrame();
//       co_await Engine::WaitFor(operation);  // an AsyncOperation
//       co_await OtherRoutine();              // runs another routine to its end
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Realtime, Until, Frame, Operation, Child };

    struct promise_type {
        WaitKind Kind = WaitKind::None;
        double Target = 0;          // end time of a wait, in the wait's clock
        int64_t SuspendFrame = 0;   // a routine never resumes in the frame it suspended
        std::function<bool()> Predicate;
        std::shared_ptr<AsyncOperation> Operation;
        Handle Child;               // a routine awaited by this one; owned
        std::exception_ptr Error;   // what ended the routine, thrown on to whoever stepped it

        ~promise_type() {
            if (Child) Child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // Awaiting a routine from another runs it at once until it first waits, then every frame until it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() noexcept {}

    // Steps a suspended routine: resumes it when what it waits for is ready. True once it has finished.
    // An exception that ended the routine (or a routine it awaits) is thrown on from here.
    static bool Step(Handle handle);
    // Runs a new routine until it first waits. True when it finished already. Throws as Step does.
    static bool Begin(Handle handle);

private:
    Handle _handle;
};

struct WaitAwaiter {
    Routine::WaitKind Kind;
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> Predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> Operation;
    bool await_ready() const noexcept { return !Operation || Operation->IsDone(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time (never ends while the time scale is 0).
inline WaitAwaiter Wait(float seconds) { return {Routine::WaitKind::Scaled, seconds}; }
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(float seconds) { return {Routine::WaitKind::Realtime, seconds}; }
// Waits until `predicate` is true, testing it once a frame.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline NextFrameAwaiter NextFrame() { return {}; }
inline OperationAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) { return {std::move(operation)}; }

}  // namespace Engine
