#pragma once
// The ECS world: entity table, archetype storage, companion objects, queries, systems and world time.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "ecs/Archetype.h"
#include "ecs/ComponentType.h"
#include "ecs/DynamicBuffer.h"
#include "ecs/Entity.h"
#include "ecs/SparseSet.h"
#include "ecs/Template.h"
#include "ecs/Transform.h"

namespace Ecs {

class QueryBuilder;
class SystemGroup;
class TransformSystem;
template <typename T>
class ComponentLookup;
template <typename T>
class BufferLookup;

// The time the systems read during an update, in seconds.
struct WorldTime {
    float DeltaTime = 0.0f;
    double ElapsedTime = 0.0;
};

// Copies a companion object for Instantiate; null when the object is shared instead.
using ObjectCloneFn = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

// A world of entities. Components and tags live in archetype chunks, except the sparse-stored ones (see
// ComponentType.h), which live in one sparse set per type and only filter an archetype's rows.
// Structural changes (create, destroy, add/remove types, instantiate) happen on the
// main thread only and never while a query is iterating (that throws std::logic_error; record them in a
// command buffer instead). Reads through lookups and writes to the components a job iterates are safe from
// jobs while no structural change runs.
//
// Errors of the immediate operations (a dead entity, a missing component for Set/Get) throw std::logic_error;
// system updates run under the exception guard, which reports through the error sink.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- errors ------------------------------------------------------------------------------------------
    // Where the world reports errors (a failing system, a command that cannot be played back).
    // The default writes "[ecs error] <text>" to stderr; the engine plugs its log in here.
    using ErrorSink = std::function<void(std::string_view)>;
    void SetErrorSink(ErrorSink sink);
    void ReportError(std::string_view message) const;

    // ---- time and systems --------------------------------------------------------------------------------
    const WorldTime& Time() const { return _time; }
    void SetTime(float deltaTime, double elapsedTime) { _time = {deltaTime, elapsedTime}; }
    // One frame: sets the time, runs the simulation group (its systems in the order they were added), then
    // the transform system, so world matrices are current for drawing.
    void Update(float deltaTime, double elapsedTime);
    // The root group. The game adds its groups and systems here; the order of AddSystem calls is the order
    // of the frame.
    SystemGroup& Simulation() { return *_simulation; }
    TransformSystem& Transforms() { return *_transforms; }

    // ---- entities ----------------------------------------------------------------------------------------
    Entity CreateEntity();
    // An entity with the given components/tags in one step, each component at its default value T{}.
    Entity CreateEntity(std::span<const TypeId> types);
    template <typename... Ts>
    Entity CreateEntity() {
        const TypeId types[] = {TypeOf<Ts>()..., INVALID_TYPE};
        return CreateEntity(std::span<const TypeId>(types, sizeof...(Ts)));
    }
    // An entity holding the given component values.
    template <typename... Ts>
    requires(sizeof...(Ts) > 0) Entity CreateEntityWith(const Ts&... values) {
        static_assert(((!IsBufferElement<Ts> && std::is_trivially_copyable_v<Ts>)&&...),
                      "CreateEntityWith takes component and tag values");
        const TypeId types[] = {TypeOf<Ts>()...};
        const void* pointers[] = {static_cast<const void*>(&values)...};
        return CreateEntityWithValues(types, pointers);
    }
    // Type-erased form: values[i] (or null for its default T{}) is the value of types[i].
    Entity CreateEntityWithValues(std::span<const TypeId> types, const void* const* values);
    bool Exists(Entity entity) const {
        return entity.Index < _records.size() && entity.Version != 0 &&
               _records[entity.Index].Version == entity.Version && _records[entity.Index].ChunkId != NO_CHUNK;
    }
    // Destroys the entity and every entity of its LinkedEntityGroup. A dead entity is ignored.
    void DestroyEntity(Entity entity);
    // Copies a template (or any entity) with its linked group, and the groups of its members; the copies
    // lose the Template tag and every Entity field pointing into the group is remapped to the copy. Returns
    // the copy of the root.
    Entity Instantiate(Entity source);
    // Turns root (and the given children) into a template: adds the Template tag to each and gives root a
    // LinkedEntityGroup of {root, children...}.
    void MakeTemplate(Entity root, std::span<const Entity> children = {});
    // Live entities, templates included.
    size_t EntityCount() const { return _liveCount; }

    // ---- components --------------------------------------------------------------------------------------
    // True when the entity has T (enabled or disabled). Works for components, tags, buffers and objects.
    template <typename T>
    bool HasComponent(Entity e) const {
        return HasType(e, TypeOf<T>());
    }
    // Adds T with the value; an entity that already has T keeps one T holding the new value.
    template <typename T>
    void AddComponent(Entity e, const T& value = T{}) {
        static_assert(!IsBufferElement<T>, "use AddBuffer for buffers");
        if constexpr (IsSparse<T>) {
            if (SparseSet* set = PlainSparse(e, TypeOf<T>())) [[likely]] {
                std::byte* slot = set->Insert(e);
                if constexpr (!std::is_empty_v<T>) std::memcpy(slot, &value, sizeof(T));
                return;
            }
            AddSparse(e, TypeOf<T>(), &value);
            return;
        }
        AddRaw(e, TypeOf<T>(), &value);
    }
    // Sets the value of a T the entity has (throws when it has none).
    template <typename T>
    void SetComponent(Entity e, const T& value) {
        SetRaw(e, TypeOf<T>(), &value);
    }
    // The entity's T, writable (throws when it has none). Valid until the next structural change.
    template <typename T>
    T& GetComponent(Entity e) {
        static_assert(!std::is_empty_v<T> && !IsBufferElement<T>,
                      "tags have no value; buffers use GetBuffer");
        if constexpr (IsSparse<T>) {
            const void* p = PeekSparse(e, TypeOf<T>());
            return *static_cast<T*>(p ? const_cast<void*>(p) : GetRawChecked(e, TypeOf<T>()));
        }
        // A disabled T is found inline too, and a T never registered misses at the type table, so the only
        // call on the path is the throw: nothing the caller keeps in registers is saved around a call.
        const void* p = PeekOr<true>(e, RegisteredTypeOf<T>(), sizeof(T),
                                     [](const World* world, Entity entity, TypeId) -> const void* {
                                         ThrowMissing(*world, entity, TypeOf<T>());
                                     });
        return *static_cast<T*>(const_cast<void*>(p));
    }
    template <typename T>
    const T& GetComponent(Entity e) const {
        return const_cast<World*>(this)->GetComponent<T>(e);
    }
    // Copies T out when the entity has it; otherwise out becomes T{} and the result is false.
    template <typename T>
    bool TryGetComponent(Entity e, T& out) const {
        const void* p = PeekRaw(e, TypeOf<T>());
        if (!p) {
            out = T{};
            return false;
        }
        out = *static_cast<const T*>(p);
        return true;
    }
    // Removes T (component, tag, buffer or object); nothing happens when the entity lacks it or is dead.
    template <typename T>
    void RemoveComponent(Entity e) {
        if constexpr (IsSparse<T>) {
            if (SparseSet* set = PlainSparse(e, TypeOf<T>())) [[likely]] {
                set->Erase(e);
                return;
            }
            RemoveSparse(e, TypeOf<T>());
            return;
        }
        RemoveRaw(e, TypeOf<T>());
    }

    // Adds an empty buffer (an existing one is emptied) and returns it.
    template <typename T>
    DynamicBuffer<T> AddBuffer(Entity e) {
        static_assert(IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return DynamicBuffer<T>(AddBufferRaw(e, TypeOf<T>()));
    }
    // The entity's buffer (throws when it has none). Valid until the next structural change.
    template <typename T>
    DynamicBuffer<T> GetBuffer(Entity e) {
        static_assert(IsBufferElement<T>, "T must declare BUFFER_CAPACITY");
        return DynamicBuffer<T>(GetBufferRawChecked(e, TypeOf<T>()));
    }

    // Attaches a companion object (a managed object such as a sprite renderer) under its type. Instantiate
    // gives the copy its own copy of the object when T is copyable, else the same object.
    template <typename T>
    void AddComponentObject(Entity e, std::shared_ptr<T> object) {
        AddObjectRaw(e, TypeOf<T>(), std::move(object), ObjectCloner<T>());
    }
    // How Instantiate copies a companion object of type T: a copy when T is copyable, else none (shared).
    template <typename T>
    static ObjectCloneFn ObjectCloner() {
        static_assert(!std::is_trivially_copyable_v<T> || std::is_empty_v<T>,
                      "plain data belongs in a component; companion objects are classes");
        if constexpr (std::is_copy_constructible_v<T>) {
            return [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
                return p ? std::make_shared<T>(*std::static_pointer_cast<T>(p)) : nullptr;
            };
        } else {
            return nullptr;
        }
    }
    // The companion object of type T, or null.
    template <typename T>
    std::shared_ptr<T> GetComponentObject(Entity e) const {
        return std::static_pointer_cast<T>(GetObjectRaw(e, TypeOf<T>()));
    }

    // Enables or disables a component or tag. A disabled one keeps its value but queries do not see it.
    template <typename T>
    void SetEnabled(Entity e, bool enabled) {
        SetEnabledRaw(e, TypeOf<T>(), enabled);
    }
    // True when the entity has T and it is enabled.
    template <typename T>
    bool IsEnabled(Entity e) const {
        return IsEnabledRaw(e, TypeOf<T>());
    }

    // ---- queries and lookups -----------------------------------------------------------------------------
    // Starts a query: world.Query().All<A, B>().Any<C>().None<D>().Build().
    QueryBuilder Query();
    // Read access to any entity's T, usable from jobs.
    template <typename T>
    ComponentLookup<T> Lookup() const;
    template <typename T>
    BufferLookup<T> LookupBuffer() const;

    // ---- type-erased operations (writers and command buffers use these) -----------------------------------
    bool HasType(Entity e, TypeId type) const;
    void AddRaw(Entity e, TypeId type, const void* value);
    void SetRaw(Entity e, TypeId type, const void* value);
    void RemoveRaw(Entity e, TypeId type);
    // Pointer to the value of T (enabled or disabled) or null; no checks beyond existence.
    const void* PeekRaw(Entity e, TypeId type) const;
    // Pointer to the value of an enabled T of a live entity, or null (also for a disabled T): the inline
    // path of the lookups. `size` is the type's bytes per entity (0 for a tag).
    const void* PeekEnabled(Entity e, TypeId type, size_t size) const {
        return PeekOr<false>(e, type, size,
                             [](const World*, Entity, TypeId) -> const void* { return nullptr; });
    }
    // The same path (WITH_DISABLED: a disabled T counts too) with what to do when the entity has no T:
    // miss(this, e, type). GetComponent and the lookup's [] hand over a cold throw, so a hit never tests
    // the result against null. Record 0 (the null entity) never holds a chunk and every other record's
    // version is at least 1, so the version compare alone turns away the null entity and placeholders.
    template <bool WITH_DISABLED, typename Miss>
    const void* PeekOr(Entity e, TypeId type, size_t size, Miss miss) const {
        const auto* records = reinterpret_cast<const std::byte*>(_records.data());
        const size_t at = size_t(e.Index) * sizeof(EntityRecord);
        if (at >= size_t(reinterpret_cast<const std::byte*>(_records.data() + _records.size()) - records))
            [[unlikely]]
            return miss(this, e, type);
        const auto& rec = *reinterpret_cast<const EntityRecord*>(records + at);
        if (rec.Version != e.Version || rec.ChunkId == NO_CHUNK) [[unlikely]]
            return miss(this, e, type);
        const Chunk* chunk = _chunkTable[rec.ChunkId];
        if (type >= chunk->TypeLimit) [[unlikely]]
            return miss(this, e, type);
        int32_t offset = chunk->OffsetOfType[type];
        if (offset < 0) [[unlikely]] {
            if (!WITH_DISABLED || offset == ABSENT_OFFSET) return miss(this, e, type);
            offset = int32_t(TwinOffset(offset));
        }
        return chunk->Data + offset + size_t(rec.Row) * size;
    }
    // The error of a GetComponent that found no T: a dead entity or a missing component.
    [[noreturn, gnu::cold]] static void ThrowMissing(const World& world, Entity e, TypeId type);
    void* GetRawChecked(Entity e, TypeId type);
    BufferHeader* AddBufferRaw(Entity e, TypeId type);
    BufferHeader* GetBufferRaw(Entity e, TypeId type);
    BufferHeader* GetBufferRawChecked(Entity e, TypeId type);
    void AddObjectRaw(Entity e, TypeId type, std::shared_ptr<void> object, ObjectCloneFn clone);
    std::shared_ptr<void> GetObjectRaw(Entity e, TypeId type) const;
    void SetEnabledRaw(Entity e, TypeId type, bool enabled);
    bool IsEnabledRaw(Entity e, TypeId type) const;

    // ---- sparse storage ----------------------------------------------------------------------------------
    // Adds (or sets) a sparse component or tag; value null means T{}.
    void AddSparse(Entity e, TypeId type, const void* value);
    // Removes a sparse component or tag, enabled or disabled; nothing happens when it is missing.
    void RemoveSparse(Entity e, TypeId type);
    // This world's set of a sparse type, null while none was made (no entity ever had it).
    const SparseSet* FindSparse(TypeId type) const {
        return type < _sparse.size() ? _sparse[type].get() : nullptr;
    }
    // The set of a sparse type, made on first use (main thread, outside iteration).
    SparseSet& SparseStorage(TypeId type);
    // Pointer to the value of an enabled sparse T of a live entity (for a tag: non-null, holding nothing),
    // or null.
    const void* PeekSparse(Entity e, TypeId type) const {
        const SparseSet* set = FindSparse(type);
        return set && Exists(e) ? set->Find(e) : nullptr;
    }

    // ---- storage access for queries ----------------------------------------------------------------------
    const std::vector<std::unique_ptr<Archetype>>& Archetypes() const { return _archetypes; }
    const EntityRecord& RecordOf(Entity e) const { return _records[e.Index]; }
    // The chunk and archetype of a live entity's record.
    Chunk* ChunkOf(const EntityRecord& rec) const { return _chunkTable[rec.ChunkId]; }
    Archetype* ArchOf(const EntityRecord& rec) const { return _chunkTable[rec.ChunkId]->Owner; }
    Archetype* ArchetypeOf(Entity e) const { return ArchOf(_records[e.Index]); }
    // Iteration guard: structural changes throw while a query iterates.
    void BeginIteration() { ++_iterating; }
    void EndIteration() { --_iterating; }
    bool IsIterating() const { return _iterating > 0; }
    // Internal query cache, owned by the world.
    struct QueryData;
    QueryData* FindOrCreateQuery(std::vector<TypeId> all, std::vector<TypeId> any, std::vector<TypeId> none);

private:
    struct ObjectSlot {
        std::shared_ptr<void> Object;
        ObjectCloneFn Clone = nullptr;
    };

    void CheckStructural() const;
    EntityRecord& LiveRecord(Entity e);
    // The set of a sparse type for an add or remove on the inline path: the entity lives, nothing iterates,
    // the set exists and has no disabled twin. Null sends the operation the checked way.
    SparseSet* PlainSparse(Entity e, TypeId type) {
        if (_iterating > 0 || type >= _sparse.size() || !Exists(e)) return nullptr;
        SparseSet* set = _sparse[type].get();
        return set && !set->Disabled ? set : nullptr;
    }
    Entity AllocateEntity();
    Archetype* GetArchetype(std::span<const TypeId> types);
    Archetype* WithType(Archetype* from, TypeId type);
    Archetype* WithoutType(Archetype* from, TypeId type);
    void PlaceInArchetype(Entity e, EntityRecord& rec, Archetype* arch, const void* const* values = nullptr);
    void MoveToArchetype(Entity e, EntityRecord& rec, Archetype* to);
    uint32_t AllocateRow(Archetype* arch, Entity e, Chunk*& chunk);
    void RemoveRow(Archetype* arch, Chunk* chunk, uint32_t row);
    void ReleaseOwned(Archetype* arch, Chunk* chunk, uint32_t row, Entity e);
    void DestroyOne(Entity e);
    void CopyEntityData(Entity from, Entity to);
    Entity CreateWithSparse(std::span<const TypeId> types, const void* const* values);

    std::vector<EntityRecord> _records;
    std::vector<uint32_t> _freeIndices;
    std::vector<Chunk*> _chunkTable;  // by chunk id; null for a free id
    std::vector<uint32_t> _freeChunkIds;
    size_t _liveCount = 0;
    std::vector<std::unique_ptr<Archetype>> _archetypes;
    // Archetypes by the bytes of their sorted type ids, found from a view of those bytes without a copy.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Archetype*, KeyHash, std::equal_to<>> _archetypeByKey;
    std::vector<TypeId> _archetypeTypes;  // GetArchetype's sorted copy of the types asked for, kept
    Archetype* _emptyArchetype = nullptr;
    Archetype* _lastCreated = nullptr;
    std::vector<TypeId> _lastCreatedTypes;
    std::vector<std::byte*> _freeChunkMemory[CHUNK_CLASSES];  // by size class
    // Emptied chunks, kept for the next chunk made: an archetype an entity only passes through (made from
    // a template, then given another component) empties and refills a chunk per entity.
    std::vector<Chunk*> _spareChunks;
    std::unordered_map<TypeId, std::unordered_map<uint32_t, ObjectSlot>> _objects;
    std::vector<std::unique_ptr<QueryData>> _queries;
    std::vector<std::unique_ptr<SparseSet>> _sparse;  // by type id; null for archetype types
    std::vector<SparseSet*> _sparseSets;              // the same, in the order they were made
    // CreateWithSparse's last types, their archetype part, and the positions of the archetype types then
    // of the sparse ones among them; the archetype part's values.
    std::vector<TypeId> _createSplitKey, _createTypes;
    std::vector<uint32_t> _createSplit;
    std::vector<const void*> _createValues;
    std::vector<std::byte> _scratch;
    std::vector<Entity> _destroyScratch, _instantiateOriginals, _instantiateCopies;
    int _iterating = 0;
    ErrorSink _errorSink;
    WorldTime _time;
    std::unique_ptr<SystemGroup> _simulation;
    std::unique_ptr<TransformSystem> _transforms;
};

}  // namespace Ecs

#include "ecs/ComponentLookup.h"
#include "ecs/Query.h"
