/*
 * Holds the process-wide table of component types, where an id is an index handed out in
 * registration order. Register and DisabledTwinOf add entries through Publish under one mutex,
 * while the lookups by id read without locking. That works because entries sit in fixed arrays,
 * never move, and are filled in before their id is published.
 */
#include "ecs/ComponentType.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace Ecs {
namespace {

struct Registry {
    std::mutex Mutex;
    std::array<TypeInfo, MAX_TYPES> Types;
    std::atomic<uint32_t> Count{0};
    std::unordered_map<TypeId, TypeId> Twins;
    std::array<std::atomic<TypeId>, MAX_TYPES> TwinOf;
    Registry() {
        // Zero is a real id, the first one handed out, so empty slots need an explicit marker.
        for (auto& t : TwinOf) t.store(INVALID_TYPE, std::memory_order_relaxed);
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// The caller must hold the registry's mutex, which is why a relaxed load of Count is enough.
TypeId Publish(Registry& r, TypeInfo info) {
    uint32_t id = r.Count.load(std::memory_order_relaxed);
    if (id >= MAX_TYPES) throw std::length_error("too many ECS component types");
    if (info.EnabledType == INVALID_TYPE) info.EnabledType = id;
    Detail::SparseTypes[id] = info.Sparse ? 1 : 0;
    r.Types[id] = std::move(info);
    // Stored last with release, so a reader that acquires the new count also sees the finished
    // entry.
    r.Count.store(id + 1, std::memory_order_release);
    return id;
}

}  // namespace

namespace Detail {

uint8_t SparseTypes[MAX_TYPES] = {};

// The demangler allocates its result with malloc, hence the free; on failure the mangled name is
// used.
std::string Demangle(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : info.name();
    std::free(name);
    return result;
}

TypeId Register(TypeDesc desc) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.Mutex);
    TypeInfo info;
    info.Name = Demangle(*desc.Info);
    info.Kind = desc.Kind;
    info.Size = desc.Size;
    info.Align = desc.Align;
    info.ElementSize = desc.ElementSize;
    info.InlineCapacity = desc.InlineCapacity;
    info.EntityOffsets = std::move(desc.EntityOffsets);
    info.DefaultValue = std::move(desc.DefaultValue);
    info.Sparse = desc.Sparse;
    return Publish(r, std::move(info));
}

}  // namespace Detail

const TypeInfo& GetTypeInfo(TypeId id) {
    return GetRegistry().Types.at(id);
}

uint32_t TypeCount() {
    return GetRegistry().Count.load(std::memory_order_acquire);
}

// Creates the twin on first request and returns the same id afterwards; a twin is its own twin.
// With seven types registered, asking for type 3 creates type 7, whose EnabledType is 3.
TypeId DisabledTwinOf(TypeId id) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.Mutex);
    auto it = r.Twins.find(id);
    if (it != r.Twins.end()) return it->second;
    const TypeInfo& original = r.Types.at(id);
    if (original.IsDisabledTwin) return id;
    if (original.Kind != TypeKind::Component && original.Kind != TypeKind::Tag)
        throw std::logic_error("only components and tags can be enabled and disabled: " + original.Name);
    TypeInfo twin = original;
    twin.Name = original.Name + " (disabled)";
    twin.EnabledType = id;
    twin.IsDisabledTwin = true;
    TypeId twinId = Publish(r, std::move(twin));
    r.Twins.emplace(id, twinId);
    r.TwinOf[id].store(twinId, std::memory_order_release);
    return twinId;
}

// Never creates a twin: INVALID_TYPE means none has been made yet, or that the id is itself a
// twin.
TypeId FindDisabledTwin(TypeId id) {
    return id < MAX_TYPES ? GetRegistry().TwinOf[id].load(std::memory_order_acquire) : INVALID_TYPE;
}

}  // namespace Ecs
