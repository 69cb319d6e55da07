#pragma once
// Queries: the entities whose types match all/any/none filters, in a stable order (archetypes by creation,
// then chunks, then rows), with snapshots, main-thread iteration and parallel iteration over chunks.
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/AlignedArray.h"
#include "ecs/World.h"

namespace Ecs {

// Cached match list of one filter set; refreshed when new archetypes appear.
struct World::QueryData {
    std::vector<TypeId> All, Any, None;
    std::vector<Archetype*> Matches;
    size_t ArchetypesSeen = 0;
    std::vector<Chunk*> ChunkList;         // scratch for parallel iteration, reused
    std::vector<Archetype*> ChunkOwners;   // archetype of each ChunkList entry

    bool Matches_(const Archetype& a) const;
    void Refresh(const World& world);
};

namespace Detail {

template <typename T>
using Bare = std::remove_cvref_t<T>;

// How an iterated type is handed to the callback: components by reference, buffers as DynamicBuffer.
template <typename T>
struct Access {
    using Base = Bare<T>;
    using Arg = std::conditional_t<std::is_const_v<std::remove_reference_t<T>>, const Base&, Base&>;
    static Arg Get(std::byte* column, uint32_t row) { return reinterpret_cast<Base*>(column)[row]; }
};

template <typename T>
    requires IsBufferElement<Bare<T>>
struct Access<T> {
    using Arg = DynamicBuffer<Bare<T>>;
    static Arg Get(std::byte* column, uint32_t row) {
        return Arg(reinterpret_cast<BufferHeader*>(column + size_t(row) * GetTypeInfo(TypeOf<Bare<T>>()).Size));
    }
};

template <typename F, typename... Args>
void InvokeEntity(F& fn, int chunkIndex, Entity e, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, int, Entity, Args...>)
        fn(chunkIndex, e, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<F&, Entity, Args...>)
        fn(e, std::forward<Args>(args)...);
    else
        fn(std::forward<Args>(args)...);
}

template <typename... Ts, typename F>
void RunChunk(const Archetype& arch, Chunk* chunk, int chunkIndex, F& fn) {
    std::byte* columns[] = {arch.ColumnData(chunk, arch.Column(TypeOf<Bare<Ts>>()))..., nullptr};
    const Entity* entities = chunk->Entities();
    const uint32_t count = chunk->Count;
    for (uint32_t row = 0; row < count; ++row) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            InvokeEntity(fn, chunkIndex, entities[row], Access<Ts>::Get(columns[I], row)...);
        }(std::index_sequence_for<Ts...>{});
    }
}

}  // namespace Detail

// One chunk as seen by a chunk callback: its entities and the columns of its types.
class ChunkView {
public:
    ChunkView(const Archetype& arch, Chunk* chunk, int index) : _arch(&arch), _chunk(chunk), _index(index) {}
    // Position of the chunk in this iteration (0, 1, ...): a deterministic sort key for parallel writers.
    int Index() const { return _index; }
    int Count() const { return int(_chunk->Count); }
    std::span<const Entity> Entities() const { return {_chunk->Entities(), _chunk->Count}; }
    bool Has(TypeId type) const { return _arch->Has(type); }
    template <typename T>
    bool Has() const {
        return _arch->Has(TypeOf<T>());
    }
    // The chunk's column of component T (empty when the chunk lacks T).
    template <typename T>
    std::span<T> Components() const {
        int c = _arch->Column(TypeOf<std::remove_const_t<T>>());
        if (c < 0) return {};
        return {reinterpret_cast<T*>(_arch->ColumnData(_chunk, c)), _chunk->Count};
    }
    // The buffer of row i (invalid when the chunk lacks T).
    template <typename T>
    DynamicBuffer<T> Buffer(int row) const {
        int c = _arch->Column(TypeOf<T>());
        if (c < 0) return {};
        return DynamicBuffer<T>(
            reinterpret_cast<BufferHeader*>(_arch->ColumnData(_chunk, c) + size_t(row) * _arch->Sizes[size_t(c)]));
    }

    const Archetype& Arch() const { return *_arch; }
    Chunk* RawChunk() const { return _chunk; }

private:
    const Archetype* _arch;
    Chunk* _chunk;
    int _index;
};

// A handle to a world's cached query. Cheap to copy; valid as long as the world. Templates are never
// matched. Iterating functions take the types to hand over; entities lacking one of them are skipped.
class Query {
public:
    Query() = default;
    Query(World* world, World::QueryData* data) : _world(world), _data(data) {}

    bool IsValid() const { return _data != nullptr; }
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // True when the entity exists and matches.
    bool Matches(Entity e) const;

    // Snapshot of the matching entities in query order (out is cleared and refilled; its capacity reused).
    void ToEntityArray(AlignedArray<Entity>& out) const;
    AlignedArray<Entity> ToEntityArray() const {
        AlignedArray<Entity> out;
        ToEntityArray(out);
        return out;
    }
    // Snapshot of component T of the matching entities, index-aligned with ToEntityArray.
    template <typename T>
    void ToComponentArray(AlignedArray<T>& out) const {
        Refresh();
        out.clear();
        const TypeId type = TypeOf<T>();
        for (Archetype* arch : _data->Matches) {
            int c = arch->Column(type);
            if (c < 0) throw std::logic_error("ToComponentArray of a type the query does not require");
            for (Chunk* chunk : arch->Chunks) {
                const T* values = reinterpret_cast<const T*>(arch->ColumnData(chunk, c));
                out.insert(out.end(), values, values + chunk->Count);
            }
        }
    }
    template <typename T>
    AlignedArray<T> ToComponentArray() const {
        AlignedArray<T> out;
        ToComponentArray<T>(out);
        return out;
    }

    // Main thread: fn(Entity, Ts&...) or fn(Ts&...) for every match, in query order. Buffer types are
    // handed over as DynamicBuffer<T>; `const T` gives a const reference. No structural changes inside.
    template <typename... Ts, typename F>
    void ForEach(F&& fn) const {
        Refresh();
        IterationScope scope(_world);
        int chunkIndex = 0;
        for (Archetype* arch : _data->Matches) {
            if (!HasAll<Ts...>(*arch)) {
                chunkIndex += int(arch->Chunks.size());
                continue;
            }
            for (Chunk* chunk : arch->Chunks) Detail::RunChunk<Ts...>(*arch, chunk, chunkIndex++, fn);
        }
    }
    // Main thread: fn(ChunkView&) for every matching chunk, in order.
    template <typename F>
    void ForEachChunk(F&& fn) const {
        Refresh();
        IterationScope scope(_world);
        int index = 0;
        for (Archetype* arch : _data->Matches)
            for (Chunk* chunk : arch->Chunks) {
                ChunkView view(*arch, chunk, index++);
                fn(view);
            }
    }
    // Parallel over chunks on TBB: fn(int chunkIndex, Entity, Ts&...), fn(Entity, Ts&...) or fn(Ts&...).
    // chunkIndex is the chunk's position in query order (use it as the parallel writer's sort key). Returns
    // when every chunk is done. The callback may write only the components it is handed.
    template <typename... Ts, typename F>
    void ParallelForEach(F&& fn) const {
        ParallelForEachChunk([&fn](ChunkView& view) {
            if (!HasAll<Ts...>(view.Arch())) return;
            Detail::RunChunk<Ts...>(view.Arch(), view.RawChunk(), view.Index(), fn);
        });
    }
    // Parallel over chunks on TBB: fn(ChunkView&). Returns when every chunk is done.
    template <typename F>
    void ParallelForEachChunk(F&& fn) const {
        Refresh();
        IterationScope scope(_world);
        auto& list = _data->ChunkList;
        list.clear();
        auto& owners = _data->ChunkOwners;
        owners.clear();
        for (Archetype* arch : _data->Matches)
            for (Chunk* chunk : arch->Chunks) {
                list.push_back(chunk);
                owners.push_back(arch);
            }
        tbb::parallel_for(tbb::blocked_range<size_t>(0, list.size(), 1), [&](const tbb::blocked_range<size_t>& r) {
            for (size_t i = r.begin(); i != r.end(); ++i) {
                ChunkView view(*owners[i], list[i], int(i));
                fn(view);
            }
        });
    }

private:
    struct IterationScope {
        explicit IterationScope(World* w) : World_(w) { World_->BeginIteration(); }
        ~IterationScope() { World_->EndIteration(); }
        World* World_;
    };
    template <typename... Ts>
    static bool HasAll(const Archetype& arch) {
        return (arch.Has(TypeOf<Detail::Bare<Ts>>()) && ...);
    }
    void Refresh() const;

    World* _world = nullptr;
    World::QueryData* _data = nullptr;
};

// Builds a query from type filters. All: every one required; Any: at least one; None: none of them.
class QueryBuilder {
public:
    explicit QueryBuilder(World* world) : _world(world) {}
    template <typename... Ts>
    QueryBuilder& All() {
        (_all.push_back(TypeOf<Ts>()), ...);
        return *this;
    }
    template <typename... Ts>
    QueryBuilder& Any() {
        (_any.push_back(TypeOf<Ts>()), ...);
        return *this;
    }
    template <typename... Ts>
    QueryBuilder& None() {
        (_none.push_back(TypeOf<Ts>()), ...);
        return *this;
    }
    QueryBuilder& AllTypes(std::span<const TypeId> types) {
        _all.insert(_all.end(), types.begin(), types.end());
        return *this;
    }
    Ecs::Query Build() { return Ecs::Query(_world, _world->FindOrCreateQuery(_all, _any, _none)); }

private:
    World* _world;
    std::vector<TypeId> _all, _any, _none;
};

}  // namespace Ecs
