#pragma once
// The process-wide registry of component types: size, kind, buffer layout and where a value holds entities.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ecs/Entity.h"

namespace Ecs {

using TypeId = uint32_t;
constexpr TypeId INVALID_TYPE = 0xFFFFFFFFu;
constexpr uint32_t MAX_TYPES = 4096;

// How a type is stored on an entity.
//  Component: a trivially copyable struct with fields, one value per entity in the chunk.
//  Tag:       an empty struct; only its presence counts.
//  Buffer:    a trivially copyable element type that declares `static constexpr int BUFFER_CAPACITY = N;`;
//             each entity holds a list of elements, N inline in the chunk and on the heap beyond.
//  Object:    a managed companion object (any other class), kept in the world's side table.
// A component or tag that declares `static constexpr bool SPARSE_STORAGE = true;` lives outside the
// archetypes, in one sparse set per type, so adding and removing it never moves the entity's row.
enum class TypeKind : uint8_t { Component, Tag, Buffer, Object };

// Everything the storage needs to know about one registered type.
struct TypeInfo {
    std::string Name;
    TypeKind Kind = TypeKind::Component;
    uint32_t Size = 0;  // bytes per entity in a chunk column (buffers: header + inline elements)
    uint32_t Align = 1;
    uint32_t ElementSize = 0;     // buffers only
    uint32_t InlineCapacity = 0;  // buffers only
    // Byte offsets of the Entity fields of one value (components) or of one element (buffers).
    std::vector<uint32_t> EntityOffsets;
    // Components: the bytes of T{}, the value a component starts with when none is given.
    std::vector<std::byte> DefaultValue;
    // Disabled twin: a disabled component keeps its value under this type, so queries for the
    // original do not see it. EnabledType is the original for a twin and the type itself otherwise.
    TypeId EnabledType = INVALID_TYPE;
    bool IsDisabledTwin = false;
    bool Sparse = false;  // kept in the world's sparse set of the type, not in the archetypes
};

// Declares the Entity fields of a component or buffer element so command buffers and Instantiate can remap
// them exactly. Use inside the type:  static auto EntityFields() { return Ecs::Fields(&Me::Target); }
template <typename T, typename... Members>
std::vector<uint32_t> Fields(Members T::*... members) {
    static_assert((std::is_same_v<Members, Entity> && ...), "only Entity fields can be declared");
    T probe{};
    auto base = reinterpret_cast<const std::byte*>(&probe);
    return {uint32_t(reinterpret_cast<const std::byte*>(&(probe.*members)) - base)...};
}

namespace Detail {

struct TypeDesc {
    const std::type_info* Info = nullptr;
    TypeKind Kind = TypeKind::Component;
    uint32_t Size = 0;
    uint32_t Align = 1;
    uint32_t ElementSize = 0;
    uint32_t InlineCapacity = 0;
    std::vector<uint32_t> EntityOffsets;
    std::vector<std::byte> DefaultValue;
    bool Sparse = false;
};

TypeId Register(TypeDesc desc);
// Readable name of a C++ type (used for type and system names in error texts).
std::string Demangle(const std::type_info& info);

template <typename T>
concept HasBufferCapacity = requires {
    T::BUFFER_CAPACITY;
};
template <typename T>
concept HasEntityFields = requires {
    T::EntityFields();
};
template <typename T>
concept HasSparseStorage = requires {
    requires T::SPARSE_STORAGE == true;
};
// By type id: whether the type is sparse (written once when the type is registered).
extern uint8_t SparseTypes[MAX_TYPES];

template <typename T>
TypeDesc Describe() {
    TypeDesc d;
    d.Info = &typeid(T);
    if constexpr (HasSparseStorage<T>) {
        static_assert(!HasBufferCapacity<T>, "buffer elements cannot use sparse storage");
        static_assert(std::is_trivially_copyable_v<T>, "sparse storage holds components and tags only");
        d.Sparse = true;
    }
    if constexpr (HasBufferCapacity<T>) {
        static_assert(std::is_trivially_copyable_v<T>, "buffer elements must be trivially copyable");
        static_assert(alignof(T) <= 16, "buffer elements may be aligned to at most 16 bytes");
        static_assert(T::BUFFER_CAPACITY >= 1, "a buffer holds at least one element inline");
        d.Kind = TypeKind::Buffer;
        d.ElementSize = sizeof(T);
        d.InlineCapacity = uint32_t(T::BUFFER_CAPACITY);
        d.Align = 16;
        // Header, then the inline elements, rounded up so every row stays 16-byte aligned.
        d.Size = uint32_t((16 + sizeof(T) * T::BUFFER_CAPACITY + 15) / 16 * 16);
    } else if constexpr (std::is_empty_v<T>) {
        d.Kind = TypeKind::Tag;
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        static_assert(alignof(T) <= 64, "components may be aligned to at most 64 bytes");
        d.Kind = TypeKind::Component;
        d.Size = sizeof(T);
        d.Align = alignof(T);
        const T value{};
        const auto* bytes = reinterpret_cast<const std::byte*>(&value);
        d.DefaultValue.assign(bytes, bytes + sizeof(T));
    } else {
        d.Kind = TypeKind::Object;
    }
    if constexpr (HasEntityFields<T>) d.EntityOffsets = T::EntityFields();
    return d;
}

// The id of T once registered, INVALID_TYPE before. Constant-initialized, so reading it is one load and
// no initialization guard: GetComponent and the command buffers ask for the id on every call.
template <typename T>
struct TypeSlot {
    static inline std::atomic<TypeId> Id{INVALID_TYPE};
};

template <typename T>
[[gnu::noinline]] TypeId RegisterOnce() {
    static const TypeId id = Register(Describe<T>());
    TypeSlot<T>::Id.store(id, std::memory_order_release);
    return id;
}

}  // namespace Detail

// The id of T, registering it on first use (thread-safe).
template <typename T>
TypeId TypeOf() {
    using U = std::remove_cvref_t<T>;
    const TypeId id = Detail::TypeSlot<U>::Id.load(std::memory_order_acquire);
    if (id != INVALID_TYPE) [[likely]]
        return id;
    return Detail::RegisterOnce<U>();
}

// The id of T when it is registered already, else INVALID_TYPE; never registers. A read path that finds
// nothing for INVALID_TYPE anyway (no entity holds a type never registered) takes this, so no call that
// may register sits in its loop. Only the id is read (never the type's description, which TypeOf
// publishes), so the read is relaxed and the compiler may keep what the loop reads around it in registers.
template <typename T>
TypeId RegisteredTypeOf() {
    return Detail::TypeSlot<std::remove_cvref_t<T>>::Id.load(std::memory_order_relaxed);
}

// The registered description of a type id. Stable for the life of the process.
const TypeInfo& GetTypeInfo(TypeId id);
// Number of registered types so far.
uint32_t TypeCount();
// The disabled twin of a component or tag type, made on first use.
TypeId DisabledTwinOf(TypeId id);
// The disabled twin when one was made, else INVALID_TYPE. Lock-free.
TypeId FindDisabledTwin(TypeId id);

template <typename T>
constexpr bool IsBufferElement = Detail::HasBufferCapacity<T>;
// True for a component or tag kept in sparse storage (it declares SPARSE_STORAGE = true).
template <typename T>
constexpr bool IsSparse = Detail::HasSparseStorage<std::remove_cvref_t<T>>;
// The same for a registered type id; lock-free.
inline bool IsSparseType(TypeId id) {
    return id < MAX_TYPES && Detail::SparseTypes[id] != 0;
}

}  // namespace Ecs
