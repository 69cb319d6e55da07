#pragma once
// One interface for structural changes to entities, so a routine that builds or changes an entity is
// written once and runs either at once on the world or deferred through a command buffer.
#include <memory>
#include <type_traits>

#include "ecs/ComponentType.h"
#include "ecs/DynamicBuffer.h"
#include "ecs/Entity.h"
#include "ecs/World.h"

namespace Core::ECS {

// Routines take an IEntityWriter& and call these operations; the two writers decide when they happen.
// Generic operations take plain-data components or buffer elements, except the object operations (managed
// companion objects) and SetEnabled (a component that can be switched on and off).
class IEntityWriter {
public:
    virtual ~IEntityWriter() = default;

    // A copy of the template with its linked children (deferred: a placeholder for the same buffer).
    virtual Ecs::Entity Instantiate(Ecs::Entity prefab) = 0;

    template <typename T>
    void AddComponent(Ecs::Entity e, const T& value = T{}) {
        static_assert(IsPlainComponent<T>, "components are plain data; buffers use AddBuffer");
        AddComponentRaw(e, Ecs::TypeOf<T>(), &value);
    }
    template <typename T>
    void SetComponent(Ecs::Entity e, const T& value) {
        static_assert(IsPlainComponent<T>, "components are plain data; buffers use SetBuffer");
        SetComponentRaw(e, Ecs::TypeOf<T>(), &value);
    }
    template <typename T>
    void AddComponentObject(Ecs::Entity e, std::shared_ptr<T> object) {
        AddComponentObjectRaw(e, Ecs::TypeOf<T>(), std::move(object), Ecs::World::ObjectCloner<T>());
    }
    // Afterwards the entity has exactly one T holding the value, whether or not it had one.
    template <typename T>
    void AddOrSetComponent(Ecs::Entity e, const T& value) {
        static_assert(IsPlainComponent<T>, "components are plain data; buffers use SetBuffer");
        AddOrSetComponentRaw(e, Ecs::TypeOf<T>(), &value);
    }
    template <typename T>
    std::shared_ptr<T> GetComponentObject(Ecs::Entity e) {
        return std::static_pointer_cast<T>(GetComponentObjectRaw(e, Ecs::TypeOf<T>()));
    }

    virtual void DestroyEntity(Ecs::Entity e) = 0;

    // An empty buffer for the entity; what it holds (at once, or at playback) is what the entity gets.
    template <typename T>
    Ecs::DynamicBuffer<T> AddBuffer(Ecs::Entity e) {
        static_assert(Ecs::IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return Ecs::DynamicBuffer<T>(AddBufferRaw(e, Ecs::TypeOf<T>()));
    }
    // The buffer whose contents the entity is to have, starting with the contents it has at that point.
    template <typename T>
    Ecs::DynamicBuffer<T> SetBuffer(Ecs::Entity e) {
        static_assert(Ecs::IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return Ecs::DynamicBuffer<T>(SetBufferRaw(e, Ecs::TypeOf<T>()));
    }
    template <typename T>
    void SetEnabled(Ecs::Entity e, bool enabled) {
        SetEnabledRaw(e, Ecs::TypeOf<T>(), enabled);
    }

    // A new empty entity (deferred: a placeholder).
    virtual Ecs::Entity CreateEntity() = 0;

protected:
    // Component and tag values; buffers and companion objects have operations of their own.
    template <typename T>
    static constexpr bool IsPlainComponent = std::is_trivially_copyable_v<T> && !Ecs::IsBufferElement<T>;

    virtual void AddComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) = 0;
    virtual void SetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) = 0;
    virtual void AddComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type, std::shared_ptr<void> object,
                                       Ecs::ObjectCloneFn clone) = 0;
    virtual void AddOrSetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) = 0;
    virtual std::shared_ptr<void> GetComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type) = 0;
    virtual Ecs::BufferHeader* AddBufferRaw(Ecs::Entity e, Ecs::TypeId type) = 0;
    virtual Ecs::BufferHeader* SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) = 0;
    virtual void SetEnabledRaw(Ecs::Entity e, Ecs::TypeId type, bool enabled) = 0;
};

}  // namespace Core::ECS
