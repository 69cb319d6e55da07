/*
 * Forwards a behaviour's routines, timers and enabling to the runtime that its node belongs to.
 * Without a node, the timer and stop calls do nothing and StartRoutine returns 0.
 */
#include "engine/core/Behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace Engine {

Ref<Node> Behaviour::NodeRef() const { return Ref<Node>(_node); }

bool Behaviour::IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // With an inactive node, or once _destroyCalled is set, only the flag changes and the runtime
    // is not told.
    if (!_node || !_node->ActiveInHierarchy() || _destroyCalled) return;
    if (enabled) _node->GetRuntime().Activate(*this);
    else _node->GetRuntime().Deactivate(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // The coroutine is now held by a bare handle, so each way out must destroy it or pass it to
    // the runtime.
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!IsActiveAndEnabled() || _destroyCalled) {
        Log::Warning("Routine not started: {} on '{}' is inactive", TypeName(), _node ? _node->Name() : "?");
        handle.destroy();
        return 0;
    }
    return _node->GetRuntime().AddRoutine(*this, handle);
}

void Behaviour::StopRoutine(RoutineId id) {
    if (_node) _node->GetRuntime().StopRoutine(*this, id);
}

void Behaviour::StopAllRoutines() {
    if (_node) _node->GetRuntime().StopRoutines(*this);
}

void Behaviour::Invoke(std::function<void()> action, float delay) {
    if (_node) _node->GetRuntime().AddTimer(*this, std::move(action), delay, 0, false);
}

void Behaviour::InvokeRepeating(std::function<void()> action, float delay, float rate) {
    if (_node) _node->GetRuntime().AddTimer(*this, std::move(action), delay, rate, true);
}

void Behaviour::CancelInvoke() {
    if (_node) _node->GetRuntime().CancelTimers(*this);
}

void Behaviour::DestroyNode() {
    if (_node) _node->Destroy();
}

const std::string& Behaviour::TypeName() const {
    if (_typeName.empty()) {
        // typeid on *this names the most derived class. The demangled text is allocated with
        // malloc, hence the free, which accepts null; if demangling fails the raw name is used.
        const char* mangled = typeid(*this).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        _typeName = status == 0 && demangled ? demangled : mangled;
        std::free(demangled);
    }
    return _typeName;
}

}  // namespace Engine
