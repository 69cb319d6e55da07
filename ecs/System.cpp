/*
 * Runs systems under an exception guard and lets a group's list change while it is being walked.
 * Removal during an update only sets a flag, and the outermost OnUpdate erases flagged systems
 * once its loop ends.
 */
#include "ecs/System.h"

#include <exception>
#include <string>

#include "ecs/World.h"

namespace Ecs {

void System::Attach(Ecs::World& world, std::string name) {
    _world = &world;
    _name = std::move(name);
}

// The member pointer dispatches virtually, so &System::OnUpdate reaches the override.
bool System::Guarded(std::string_view step, void (System::*method)()) {
    try {
        (this->*method)();
        return true;
    } catch (const std::exception& e) {
        _world->ReportError(_name + "." + std::string(step) + ": " + e.what());
    } catch (...) {
        _world->ReportError(_name + "." + std::string(step) + ": unknown exception");
    }
    return false;
}

bool System::Update() {
    if (!_world) return false;
    return Guarded("OnUpdate", &System::OnUpdate);
}

SystemGroup::~SystemGroup() = default;

void SystemGroup::Add(std::unique_ptr<System> system, std::string name) {
    system->Attach(World(), std::move(name));
    System& ref = *system;
    // Listed before OnCreate runs, so OnCreate can already find it through the group.
    _systems.push_back(std::move(system));
    ref.Guarded("OnCreate", &System::OnCreate);
    // Set even when OnCreate threw, so OnDestroy still runs later.
    ref._created = true;
}

void SystemGroup::RemoveSystem(System& system) {
    for (auto it = _systems.begin(); it != _systems.end(); ++it) {
        if (it->get() != &system || system._removed) continue;
        if (_updating > 0) {
            // It may be the system running now: erasing it here would free it under its own update.
            system._removed = true;
            _hasRemoved = true;
            return;
        }
        // Taken off the list first, so OnDestroy can change the list without invalidating an
        // iterator in use here.
        std::unique_ptr<System> owned = std::move(*it);
        _systems.erase(it);
        if (owned->_created) owned->Guarded("OnDestroy", &System::OnDestroy);
        return;
    }
}

void SystemGroup::OnUpdate() {
    ++_updating;
    // Indexing survives a reallocation when a system adds another; the newcomer runs in this same
    // pass.
    for (size_t i = 0; i < _systems.size(); ++i) {
        System& s = *_systems[i];
        if (s.Enabled && !s._removed) s.Update();
    }
    // A nested update leaves the depth above 0, so erasing waits for the outer loop.
    if (--_updating == 0 && _hasRemoved) EraseRemoved();
}

void SystemGroup::EraseRemoved() {
    _hasRemoved = false;
    for (auto it = _systems.begin(); it != _systems.end();) {
        if (!(*it)->_removed) {
            ++it;
            continue;
        }
        std::unique_ptr<System> owned = std::move(*it);
        it = _systems.erase(it);
        // Its OnDestroy may remove further systems; they go at once, so the scan restarts.
        if (owned->_created) owned->Guarded("OnDestroy", &System::OnDestroy);
        it = _systems.begin();
    }
}

void SystemGroup::OnDestroy() {
    // Destroys in reverse order of adding, rechecking the list because an OnDestroy may change it.
    while (!_systems.empty()) {
        std::unique_ptr<System> owned = std::move(_systems.back());
        _systems.pop_back();
        if (owned->_created) owned->Guarded("OnDestroy", &System::OnDestroy);
    }
}

}  // namespace Ecs
