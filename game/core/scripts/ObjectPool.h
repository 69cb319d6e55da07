#pragma once
// Recycles scene objects made from one prefab. The pool lists every object it made (until Remove), active
// or not, in creation order; the objects themselves belong to the scene, and the pool never destroys one.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Core::DesignPattern {

template <typename T>
class ObjectPool {
public:
    ObjectPool(Engine::Prefab prefab, Engine::Node* container)
        : _transContainer(container), _prefab(std::move(prefab)) {}

    // The first object that is inactive by its own flag, or a new one; set active or inactive as asked.
    // Entries destroyed by someone else stay listed but are never handed out, not even while their
    // destruction waits for the end of the frame (the object would vanish under its new user).
    T* Get(bool isActive) {
        T* chosen = nullptr;
        for (auto& ref : _objects)
            if (T* object = ref.Get();
                object && !object->GetNode().ActiveSelf() && !object->GetNode().IsDestroyPending()) {
                chosen = object;
                break;
            }
        if (!chosen) {
            auto& runtime = Engine::Runtime::Current();
            Engine::Node* node = runtime.Instantiate(_prefab, _transContainer.Get());
            chosen = node->GetBehaviour<T>();
            if (!chosen) {
                Engine::Log::Error("ObjectPool: prefab '{}' has no behaviour of the pooled type", _prefab.Name);
                node->Destroy();
                return nullptr;
            }
            _objects.emplace_back(chosen);
        }
        chosen->GetNode().SetActive(isActive);
        return chosen;
    }

    void DeActive(T* object) { SetActive(object, false); }
    void Active(T* object) { SetActive(object, true); }

    void DeActives() {
        for (auto& ref : _objects)
            if (T* object = ref.Get()) object->GetNode().SetActive(false);
    }

    // The pool's own list, live.
    std::vector<Engine::Ref<T>>& GetObjects() { return _objects; }

    std::vector<T*> GetActiveObjects() const {
        std::vector<T*> active;
        for (auto& ref : _objects)
            if (T* object = ref.Get(); object && object->GetNode().ActiveSelf()) active.push_back(object);
        return active;
    }

    // Takes the first occurrence out of the list, without destroying or deactivating it.
    void Remove(T* object) {
        for (auto it = _objects.begin(); it != _objects.end(); ++it)
            if (*it == object) {
                _objects.erase(it);
                return;
            }
    }

private:
    void SetActive(T* object, bool active) {
        for (auto& ref : _objects)
            if (ref == object) {
                if (T* live = ref.Get()) live->GetNode().SetActive(active);
                return;
            }
    }

    std::vector<Engine::Ref<T>> _objects;
    Engine::Ref<Engine::Node> _transContainer;
    Engine::Prefab _prefab;
};

}  // namespace Core::DesignPattern
