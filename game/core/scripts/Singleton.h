#pragma once
// Base of managers, scene-level controllers and in-scene screens: the first live instance of T registers
// itself as Instance; later duplicates destroy their own node at the end of the frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace Core::DesignPattern {

template <typename T>
class Singleton : public Engine::Behaviour {
public:
    // Weak handle to the registered instance: not alive before one is created or after it was destroyed.
    static Engine::Ref<T> Instance() { return _instance; }
    static bool HasInstance() { return _instance.IsAlive(); }

    // Scene setting, read by the creation step: false marks the registered instance to survive loads.
    void SetDestroyOnLoad(bool destroyOnLoad) { _isDestroyOnLoad = destroyOnLoad; }
    bool IsDestroyOnLoad() const { return _isDestroyOnLoad; }

protected:
    Singleton() = default;

    // Deriving classes call this first and then go on with their own steps, also on a duplicate that this
    // step has just scheduled for destruction.
    void Awake() override {
        // An instance already on its way out (destroyed this frame) does not block its successor.
        if (!_instance.IsAlive() || _instance->IsDestroyPending()) {
            _instance = Engine::Ref<T>(static_cast<T*>(this));
            if (!_isDestroyOnLoad) GetNode().DontDestroyOnLoad();
            return;
        }
        if (_instance.Get() != static_cast<T*>(this)) GetNode().Destroy();
    }

private:
    static inline Engine::Ref<T> _instance;
    bool _isDestroyOnLoad = true;
};

}  // namespace Core::DesignPattern
