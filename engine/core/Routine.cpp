/*
 * Runs coroutine frames from one wait to the next. An awaiter's await_suspend writes the kind of
 * wait and its data into the promise; Step later tests that and, once it is met, clears it and
 * resumes the frame. An awaited routine becomes a child owned by the parent's promise and is
 * stepped through the parent, so only the outermost handle needs stepping from outside.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <utility>

#include "engine/core/Time.h"

namespace Engine {
namespace {
// Waits end a hair early so fixed steps that add up to the wait are not cut by float rounding.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

// Kept for the runtime, which logs it with the routine's owner.
void Routine::promise_type::unhandled_exception() { Error = std::current_exception(); }

namespace {
bool Resume(Routine::Handle handle) {
    handle.resume();
    if (!handle.done()) return false;
    // The frame is already at its final suspend point, so it still has to be destroyed by its
    // owner after this throw.
    if (auto error = std::exchange(handle.promise().Error, nullptr)) std::rethrow_exception(error);
    return true;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    // Takes the frame away from the awaited Routine object, whose destructor would otherwise free
    // it while the parent still waits on it.
    Handle child = Release();
    bool finished = false;
    try {
        finished = Begin(child);
    } catch (...) {
        child.destroy();
        throw;  // into the parent, which ends with it
    }
    if (finished) {
        child.destroy();
        return false;  // finished at once: the parent goes straight on
    }
    auto& p = parent.promise();
    p.Kind = WaitKind::Child;
    p.Child = child;
    p.SuspendFrame = Time::FrameCount();
    return true;
}

bool Routine::Begin(Handle handle) {
    if (!handle || handle.done()) return true;
    return Resume(handle);
}

bool Routine::Step(Handle handle) {
    if (!handle || handle.done()) return true;
    auto& p = handle.promise();
    bool ready = false;
    switch (p.Kind) {
        case WaitKind::None: ready = true; break;
        case WaitKind::Scaled:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            ready = Time::FrameCount() > p.SuspendFrame && Time::TotalTime() + TIME_EPSILON >= p.Target;
            break;
        case WaitKind::Realtime:
            ready = Time::FrameCount() > p.SuspendFrame && Time::UnscaledTotalTime() + TIME_EPSILON >= p.Target;
            break;
        case WaitKind::Frame: ready = Time::FrameCount() > p.SuspendFrame; break;
        case WaitKind::Until:
            // A predicate that throws ends the routine; the runtime logs it with the routine's owner.
            if (Time::FrameCount() > p.SuspendFrame) ready = p.Predicate();
            break;
        case WaitKind::Operation: ready = !p.Operation || p.Operation->IsDone(); break;
        case WaitKind::Child:
            // If the child throws here, the parent is not resumed; Child stays set and the
            // parent's promise frees it when its own frame is destroyed.
            if (Time::FrameCount() > p.SuspendFrame && Step(p.Child)) {
                p.Child.destroy();
                p.Child = {};
                ready = true;
            }
            break;
    }
    if (!ready) return false;
    // The old wait is cleared before resuming, because the coroutine may store its next wait in
    // the same fields before Resume returns.
    p.Kind = WaitKind::None;
    p.Predicate = nullptr;
    p.Operation.reset();
    return Resume(handle);
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.Kind = Kind;
    // Counted from the moment of suspending: at 10.0 on the chosen clock, a wait of 0.5 ends at
    // 10.5.
    p.Target = (Kind == Routine::WaitKind::Realtime ? Time::UnscaledTotalTime() : Time::TotalTime()) + Seconds;
    p.SuspendFrame = Time::FrameCount();
}

void WaitUntilAwaiter::await_suspend(Routine::Handle handle) {
    auto& p = handle.promise();
    p.Kind = Routine::WaitKind::Until;
    p.Predicate = std::move(Predicate);
    p.SuspendFrame = Time::FrameCount();
}

void NextFrameAwaiter::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.Kind = Routine::WaitKind::Frame;
    p.SuspendFrame = Time::FrameCount();
}

void OperationAwaiter::await_suspend(Routine::Handle handle) {
    auto& p = handle.promise();
    p.Kind = Routine::WaitKind::Operation;
    p.Operation = std::move(Operation);
    p.SuspendFrame = Time::FrameCount();
}

}  // namespace Engine
