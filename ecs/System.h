#pragma once
// Systems and system groups: create, update and destroy steps, run in the order they were added.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ComponentType.h"

namespace Ecs {

class World;

// One step of the frame. Override OnCreate/OnUpdate/OnDestroy. A system finishes every job it starts before
// OnUpdate returns. A system switched off (Enabled false) is skipped by its group.
class System {
public:
    virtual ~System() = default;

    bool Enabled = true;
    Ecs::World& World() const { return *_world; }
    const std::string& Name() const { return _name; }

    // Runs OnUpdate under the exception guard: an exception is reported through the world's error sink as
    // "<Name>.OnUpdate: <error>" and the frame goes on. Returns false when it threw.
    bool Update();

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class SystemGroup;
    friend class World;
    void Attach(Ecs::World& world, std::string name);
    bool Guarded(std::string_view step, void (System::*method)());

    Ecs::World* _world = nullptr;
    std::string _name;
    bool _created = false;
    bool _removed = false;  // removed while its group was updating; erased after the group's loop
};

// A system that runs its child systems in the order they were added (the one place a frame's order is
// written down is the code that fills the group). Switching the group off skips all of its systems.
class SystemGroup : public System {
public:
    ~SystemGroup() override;

    // Creates a system, runs its OnCreate (guarded) and appends it. Returns it (owned by the group).
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        Add(std::move(system), Detail::Demangle(typeid(T)));
        return ref;
    }
    // Runs the system's OnDestroy (guarded) and removes it. During the group's update (a system removing
    // itself or another one) the system stops running at once and is destroyed after the group's loop.
    void RemoveSystem(System& system);
    // The first system of type T in this group (not nested groups), or null.
    template <typename T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get()); t && !s->_removed) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<System>>& Systems() const { return _systems; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Add(std::unique_ptr<System> system, std::string name);
    void EraseRemoved();
    std::vector<std::unique_ptr<System>> _systems;
    int _updating = 0;  // depth of OnUpdate calls on the stack
    bool _hasRemoved = false;
};

}  // namespace Ecs
