#pragma once
// Read-only access to any entity's component or buffer, safe from jobs while no structural change runs.
#include <stdexcept>

#include "ecs/World.h"

namespace Ecs {

// Reads component T of any entity. Copy it into a job; it does not outlive the world.
template <typename T>
class ComponentLookup {
public:
    ComponentLookup() = default;
    explicit ComponentLookup(const World* world) : _world(world), _type(TypeOf<T>()) {}

    // True when the entity exists and has T enabled.
    bool Has(Entity e) const {
        if constexpr (IsSparse<T>) return _world->PeekSparse(e, _type) != nullptr;
        return _world->PeekEnabled(e, _type, 0) != nullptr;
    }
    // The entity's T; throws std::out_of_range when it has none.
    const T& operator[](Entity e) const {
        if constexpr (IsSparse<T>) {
            const void* p = _world->PeekSparse(e, _type);
            if (!p) [[unlikely]]
                Missing(_type);
            return *static_cast<const T*>(p);
        }
        const void* p = _world->PeekOr<false>(
            e, _type, sizeof(T), [](const World*, Entity, TypeId type) -> const void* { Missing(type); });
        return *static_cast<const T*>(p);
    }
    // Copies T out; T{} and false when the entity has none.
    bool TryGet(Entity e, T& out) const {
        if constexpr (IsSparse<T>) {
            const void* p = _world->PeekSparse(e, _type);
            out = p ? *static_cast<const T*>(p) : T{};
            return p != nullptr;
        }
        if (const void* p = _world->PeekEnabled(e, _type, sizeof(T))) {
            out = *static_cast<const T*>(p);
            return true;
        }
        out = T{};
        return false;
    }

private:
    [[noreturn, gnu::cold]] static void Missing(TypeId type) {
        throw std::out_of_range("entity has no " + GetTypeInfo(type).Name);
    }

    const World* _world = nullptr;
    TypeId _type = INVALID_TYPE;
};

// Reads buffer T of any entity.
template <typename T>
class BufferLookup {
public:
    BufferLookup() = default;
    explicit BufferLookup(const World* world) : _world(world), _type(TypeOf<T>()) {}

    bool Has(Entity e) const { return _world->HasType(e, _type); }
    // The entity's elements; an empty span when it has no buffer.
    std::span<const T> operator[](Entity e) const {
        const BufferHeader* h = static_cast<const BufferHeader*>(_world->PeekRaw(e, _type));
        if (!h) return {};
        return {reinterpret_cast<const T*>(BufferOps::Data(h)), size_t(h->Length)};
    }

private:
    const World* _world = nullptr;
    TypeId _type = INVALID_TYPE;
};

template <typename T>
ComponentLookup<T> World::Lookup() const {
    return ComponentLookup<T>(this);
}

template <typename T>
BufferLookup<T> World::LookupBuffer() const {
    return BufferLookup<T>(this);
}

}  // namespace Ecs
