#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
// Waits end a hair early so fixed steps that add up to the wait are not cut by float rounding.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine: {}", e.what());
    } catch (...) {
        Log::Error("Routine: unknown exception");
    }
}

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
    Handle child = Release();
    if (Begin(child)) {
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
    handle.resume();
    return handle.done();
}

bool Routine::Step(Handle handle) {
    if (!handle || handle.done()) return true;
    auto& p = handle.promise();
    bool ready = false;
    switch (p.Kind) {
        case WaitKind::None: ready = true; break;
        case WaitKind::Scaled:
            ready = Time::FrameCount() > p.SuspendFrame && Time::TotalTime() + TIME_EPSILON >= p.Target;
            break;
        case WaitKind::Realtime:
            ready = Time::FrameCount() > p.SuspendFrame && Time::UnscaledTotalTime() + TIME_EPSILON >= p.Target;
            break;
        case WaitKind::Frame: ready = Time::FrameCount() > p.SuspendFrame; break;
        case WaitKind::Until:
            if (Time::FrameCount() > p.SuspendFrame) {
                bool value = false;
                if (!Guard("WaitUntil predicate", [&] { value = p.Predicate(); })) {
                    // A broken predicate would be tested forever; the routine ends instead.
                    return true;
                }
                ready = value;
            }
            break;
        case WaitKind::Operation: ready = !p.Operation || p.Operation->IsDone(); break;
        case WaitKind::Child:
            if (Time::FrameCount() > p.SuspendFrame && Step(p.Child)) {
                p.Child.destroy();
                p.Child = {};
                ready = true;
            }
            break;
    }
    if (!ready) return false;
    p.Kind = WaitKind::None;
    p.Predicate = nullptr;
    p.Operation.reset();
    handle.resume();
    return handle.done();
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.Kind = Kind;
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
