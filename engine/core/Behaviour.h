#pragma once
// A behaviour: game code attached to a node, with the lifecycle steps run by the runtime in this order:
// Awake (creation, inside instantiate or AddBehaviour), OnEnable (each activation), Start (before the first
// Update), Update, LateUpdate, OnDisable, OnDestroy. It owns its routines and timers.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Node;
class Runtime;

using RoutineId = uint64_t;

class Behaviour : public Object {
public:
    ~Behaviour() override = default;

    Node& GetNode() const { return *_node; }
    Ref<Node> NodeRef() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine: it runs at once until it first waits, then is stepped every frame.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `action` after `delay` seconds of scaled time (and then every `rate` seconds when repeating).
    void Invoke(std::function<void()> action, float delay);
    void InvokeRepeating(std::function<void()> action, float delay, float rate);
    void CancelInvoke();

    // Schedules the node this behaviour sits on (with its children) for destruction at the end of the frame.
    void DestroyNode();

    // Readable type name for logs ("Vantor::GamePlay::GamePlayController").
    const std::string& TypeName() const;

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Runtime;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyCalled = false;
    mutable std::string _typeName;
};

}  // namespace Engine
