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

// Cached match list of one filter set; refreshed when new archetypes appear. Archetype types choose the
// archetypes; sparse types then filter their rows.
struct World::QueryData {
    std::vector<TypeId> All, Any, None;                    // archetype types
    std::vector<TypeId> SparseAll, SparseAny, SparseNone;  // sparse types
    std::vector<const SparseSet*> AllSets, AnySets, NoneSets;
    bool RowFilters = false;  // AllSets or NoneSets are not empty: every row is checked
    std::vector<Archetype*> Matches;
    // By match: 1 when the archetype holds none of the Any types, so its rows need one of the sparse ones.
    std::vector<uint8_t> RowAny;
    size_t ArchetypesSeen = 0;
    struct ChunkRun {
        Archetype* Arch;  // null when the iteration skips the chunk (it lacks a type handed over)
        Chunk* InChunk;
        uint32_t FirstBatch;  // number of the chunk's first batch
        uint32_t Match;       // index of its archetype in Matches
    };
    std::vector<ChunkRun> Runs;           // scratch for parallel iteration, reused
    std::vector<Chunk*> ChunkList;        // scratch for parallel chunk iteration, reused
    std::vector<Archetype*> ChunkOwners;  // archetype of each ChunkList entry

    // True when the archetype matches; rowAny (when given) tells whether its rows need a sparse Any type.
    bool Accepts(const Archetype& a, bool* rowAny = nullptr) const;
    void Refresh(const World& world);
    // Whether the rows of a match are checked one by one, and the check of one row.
    bool Filters(size_t match) const { return RowFilters || RowAny[match]; }
    bool RowPasses(Entity e, bool rowAny) const {
        for (const SparseSet* set : AllSets)
            if (!set->Contains(e)) return false;
        for (const SparseSet* set : NoneSets)
            if (set->Contains(e)) return false;
        if (!rowAny) return true;
        for (const SparseSet* set : AnySets)
            if (set->Contains(e)) return true;
        return false;
    }
    bool HasSparseFilters() const { return RowFilters || !AnySets.empty(); }
};

namespace Detail {

template <typename T>
using Bare = std::remove_cvref_t<T>;

// How an iterated type is handed to the callback: components by reference, buffers as DynamicBuffer.
template <typename T>
struct Access {
    using Base = Bare<T>;
    using Pointer = std::conditional_t<std::is_const_v<std::remove_reference_t<T>>, const Base*, Base*>;
    static Pointer Column(std::byte* column) { return reinterpret_cast<Pointer>(column); }
    static decltype(auto) Get(Pointer column, uint32_t row) { return column[row]; }
};

template <typename T>
requires IsBufferElement<Bare<T>>
struct Access<T> {
    struct Pointer {
        std::byte* Base;
        uint32_t Stride;
    };
    static Pointer Column(std::byte* column) { return {column, GetTypeInfo(TypeOf<Bare<T>>()).Size}; }
    static DynamicBuffer<Bare<T>> Get(Pointer column, uint32_t row) {
        return DynamicBuffer<Bare<T>>(
            reinterpret_cast<BufferHeader*>(column.Base + size_t(row) * column.Stride));
    }
};

template <typename F, typename... Args>
inline void InvokeEntity(F& fn, int chunkIndex, Entity e, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, int, Entity, Args...>)
        fn(chunkIndex, e, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<F&, Entity, Args...>)
        fn(e, std::forward<Args>(args)...);
    else
        fn(std::forward<Args>(args)...);
}

template <typename F, typename... Ts>
constexpr bool WantsEntity =
    std::is_invocable_v<F&, int, Entity,
                        decltype(Access<Ts>::Get(std::declval<typename Access<Ts>::Pointer>(), 0))...> ||
    std::is_invocable_v<F&, Entity,
                        decltype(Access<Ts>::Get(std::declval<typename Access<Ts>::Pointer>(), 0))...>;

template <typename F, typename... Ts>
constexpr bool WantsBatch =
    std::is_invocable_v<F&, int, Entity,
                        decltype(Access<Ts>::Get(std::declval<typename Access<Ts>::Pointer>(), 0))...>;

template <typename... Ts, typename F, size_t... I>
inline void RunRowsImpl(const Archetype& arch, Chunk* chunk, uint32_t begin, uint32_t end, int batch, F& fn,
                        std::index_sequence<I...>) {
    std::tuple<typename Access<Ts>::Pointer...> columns{
        Access<Ts>::Column(arch.ColumnData(chunk, arch.Column(TypeOf<Bare<Ts>>())))...};
    if constexpr (WantsEntity<F, Ts...>) {
        const Entity* entities = chunk->Entities();
        for (uint32_t row = begin; row < end; ++row)
            InvokeEntity(fn, batch, entities[row], Access<Ts>::Get(std::get<I>(columns), row)...);
    } else {
        for (uint32_t row = begin; row < end; ++row) fn(Access<Ts>::Get(std::get<I>(columns), row)...);
    }
}

// Where a handed-over type's values come from in the rows of one chunk: its column...
template <typename T>
struct RowSource {
    typename Access<T>::Pointer Column;
    RowSource(const Archetype& arch, Chunk* chunk, const World&)
        : Column(Access<T>::Column(arch.ColumnData(chunk, arch.Column(TypeOf<Bare<T>>())))) {}
    bool Find(Entity) const { return true; }
    decltype(auto) Get(uint32_t row) const { return Access<T>::Get(Column, row); }
};
// ... or, for a sparse type, its set (Find looks the row's entity up; rows without the type are skipped).
template <typename T>
requires IsSparse<Bare<T>>
struct RowSource<T> {
    const SparseSet* Set;
    typename Access<T>::Pointer At = nullptr;
    RowSource(const Archetype&, Chunk*, const World& world) : Set(world.FindSparse(TypeOf<Bare<T>>())) {}
    bool Find(Entity e) {
        std::byte* value = Set->Find(e);
        At = reinterpret_cast<typename Access<T>::Pointer>(value);
        return value != nullptr;
    }
    decltype(auto) Get(uint32_t) const { return *At; }
};

template <typename... Ts>
constexpr bool HasSparseTypes = (IsSparse<Bare<Ts>> || ...);

template <typename... Ts, typename F, size_t... I>
inline void RunFilteredRowsImpl(const Archetype& arch, Chunk* chunk, uint32_t begin, uint32_t end, int batch,
                                F& fn, const World& world, const World::QueryData& query, bool rowAny,
                                std::index_sequence<I...>) {
    std::tuple<RowSource<Ts>...> sources{RowSource<Ts>(arch, chunk, world)...};
    const Entity* entities = chunk->Entities();
    const bool filters = query.RowFilters || rowAny;
    for (uint32_t row = begin; row < end; ++row) {
        const Entity e = entities[row];
        if (filters && !query.RowPasses(e, rowAny)) continue;
        if (!(std::get<I>(sources).Find(e) && ...)) continue;
        InvokeEntity(fn, batch, e, std::get<I>(sources).Get(row)...);
    }
}

// Runs fn over rows [begin, end) of a chunk; `batch` is handed to callbacks that take an int first.
template <typename... Ts, typename F>
inline void RunRows(const Archetype& arch, Chunk* chunk, uint32_t begin, uint32_t end, int batch, F& fn) {
    if constexpr (std::is_trivially_copyable_v<F> &&
                  std::is_invocable_v<const F&, decltype(Access<Ts>::Get(
                                                    std::declval<typename Access<Ts>::Pointer>(), 0))...>) {
        // A local copy of a const callback: its captures cannot alias the components written, so the
        // compiler keeps them in registers. Same behaviour, since a const callback changes no captures.
        const F local = fn;
        RunRowsImpl<Ts...>(arch, chunk, begin, end, batch, local, std::index_sequence_for<Ts...>{});
    } else {
        RunRowsImpl<Ts...>(arch, chunk, begin, end, batch, fn, std::index_sequence_for<Ts...>{});
    }
}

// RunRows for the rows the query's sparse filters let through, and with sparse types handed over.
template <typename... Ts, typename F>
inline void RunFilteredRows(const Archetype& arch, Chunk* chunk, uint32_t begin, uint32_t end, int batch,
                            F& fn, const World& world, const World::QueryData& query, bool rowAny) {
    RunFilteredRowsImpl<Ts...>(arch, chunk, begin, end, batch, fn, world, query, rowAny,
                               std::index_sequence_for<Ts...>{});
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
    // The chunk's column of component T (empty when the chunk lacks T; sparse types have no column).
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
        return DynamicBuffer<T>(reinterpret_cast<BufferHeader*>(_arch->ColumnData(_chunk, c) +
                                                                size_t(row) * _arch->Sizes[size_t(c)]));
    }

    const Archetype& Arch() const { return *_arch; }
    Chunk* RawChunk() const { return _chunk; }

private:
    const Archetype* _arch;
    Chunk* _chunk;
    int _index;
};

// Rows per batch of per-entity iteration. Batches are numbered in query order (each chunk split into
// batches of this many rows), the same on the main thread and in parallel, so the number is a
// deterministic sort key for parallel writers.
constexpr uint32_t BATCH_ROWS = 64;
// Fewest batches a parallel task takes on.
constexpr size_t PARALLEL_GRAIN = 16;

// A handle to a world's cached query. Cheap to copy; valid as long as the world. Templates are never
// matched. Iterating functions take the types to hand over; entities lacking one of them are skipped.
// Sparse types filter rows and may be handed over too; chunk iteration of a query filtering by sparse
// types throws (its chunks would hold rows it does not match).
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
        if constexpr (IsSparse<T>) {
            if (!std::binary_search(_data->SparseAll.begin(), _data->SparseAll.end(), type))
                throw std::logic_error("ToComponentArray of a type the query does not require");
            const SparseSet* set = _world->FindSparse(type);
            ForEachRow([&](Entity e) { out.push_back(*reinterpret_cast<const T*>(set->Find(e))); });
            return;
        }
        for (size_t m = 0; m < _data->Matches.size(); ++m) {
            Archetype* arch = _data->Matches[m];
            int c = arch->Column(type);
            if (c < 0) throw std::logic_error("ToComponentArray of a type the query does not require");
            const bool filters = _data->Filters(m);
            for (Chunk* chunk : arch->Chunks) {
                const T* values = reinterpret_cast<const T*>(arch->ColumnData(chunk, c));
                if (!filters) {
                    out.insert(out.end(), values, values + chunk->Count);
                    continue;
                }
                for (uint32_t row = 0; row < chunk->Count; ++row)
                    if (_data->RowPasses(chunk->Entities()[row], _data->RowAny[m]))
                        out.push_back(values[row]);
            }
        }
    }
    template <typename T>
    AlignedArray<T> ToComponentArray() const {
        AlignedArray<T> out;
        ToComponentArray<T>(out);
        return out;
    }

    // Main thread: fn(int batch, Entity, Ts&...), fn(Entity, Ts&...) or fn(Ts&...) for every match, in
    // query order. Buffer types are handed over as DynamicBuffer<T>; `const T` gives a const reference.
    // No structural changes inside (they throw): record them in a command buffer.
    template <typename... Ts, typename F>
    void ForEach(F&& fn) const {
        Refresh();
        PrepareSparse<Ts...>();
        IterationScope scope(_world);
        int batch = 0;
        for (size_t m = 0; m < _data->Matches.size(); ++m) {
            Archetype* arch = _data->Matches[m];
            const bool runs = HasAll<Ts...>(*arch);
            for (Chunk* chunk : arch->Chunks) {
                if (!runs) {
                    batch += int((chunk->Count + BATCH_ROWS - 1) / BATCH_ROWS);
                    continue;
                }
                if constexpr (Detail::WantsBatch<F, Ts...>) {
                    for (uint32_t begin = 0; begin < chunk->Count; begin += BATCH_ROWS)
                        RunPart<Ts...>(m, *arch, chunk, begin, std::min(begin + BATCH_ROWS, chunk->Count),
                                       batch++, fn);
                } else {
                    RunPart<Ts...>(m, *arch, chunk, 0, chunk->Count, 0, fn);
                }
            }
        }
    }
    // Main thread: fn(ChunkView&) for every matching chunk, in order.
    template <typename F>
    void ForEachChunk(F&& fn) const {
        Refresh();
        CheckChunkIteration();
        IterationScope scope(_world);
        int index = 0;
        for (Archetype* arch : _data->Matches)
            for (Chunk* chunk : arch->Chunks) {
                ChunkView view(*arch, chunk, index++);
                fn(view);
            }
    }
    // Parallel on TBB, in batches of BATCH_ROWS rows: fn(int batch, Entity, Ts&...), fn(Entity, Ts&...) or
    // fn(Ts&...). `batch` is the batch's number in query order: use it as the parallel writer's sort key and
    // to seed a generator per batch (Random::ForBatch), so a parallel update is reproducible. Every task
    // runs a copy of fn. Returns when every batch is done. The callback may write only the components it is
    // handed (and read others through lookups).
    template <typename... Ts, typename F>
    void ParallelForEach(F&& fn) const {
        Refresh();
        PrepareSparse<Ts...>();
        IterationScope scope(_world);
        auto& runs = _data->Runs;
        runs.clear();
        uint32_t batches = 0;
        for (size_t m = 0; m < _data->Matches.size(); ++m) {
            Archetype* arch = _data->Matches[m];
            const bool runsHere = HasAll<Ts...>(*arch);
            for (Chunk* chunk : arch->Chunks) {
                runs.push_back({runsHere ? arch : nullptr, chunk, batches, uint32_t(m)});
                batches += (chunk->Count + BATCH_ROWS - 1) / BATCH_ROWS;
            }
        }
        // Tasks take several batches at a time (a batch alone is too little work to be worth a task); the
        // batch numbers stay those of the rows, whatever the split.
        tbb::parallel_for(
            tbb::blocked_range<size_t>(0, batches, PARALLEL_GRAIN), [&](const tbb::blocked_range<size_t>& r) {
                // Each task works on its own copy: state the callback carries (a generator, a scratch list)
                // is never shared between threads.
                std::decay_t<F> task(fn);
                size_t at = size_t(std::upper_bound(runs.begin(), runs.end(), r.begin(),
                                                    [](size_t b, const World::QueryData::ChunkRun& run) {
                                                        return b < run.FirstBatch;
                                                    }) -
                                   runs.begin()) -
                            1;
                for (size_t b = r.begin(); b < r.end(); ++at) {
                    const auto& run = runs[at];
                    const uint32_t count = run.InChunk->Count;
                    const size_t stop =
                        std::min<size_t>(r.end(), run.FirstBatch + (count + BATCH_ROWS - 1) / BATCH_ROWS);
                    if (run.Arch) {
                        uint32_t row = uint32_t(b - run.FirstBatch) * BATCH_ROWS;
                        const uint32_t end = std::min(count, uint32_t(stop - run.FirstBatch) * BATCH_ROWS);
                        if constexpr (Detail::WantsBatch<F, Ts...>) {
                            for (int batch = int(b); row < end; row += BATCH_ROWS)
                                RunPart<Ts...>(run.Match, *run.Arch, run.InChunk, row,
                                               std::min(row + BATCH_ROWS, end), batch++, task);
                        } else {
                            RunPart<Ts...>(run.Match, *run.Arch, run.InChunk, row, end, 0, task);
                        }
                    }
                    b = stop;
                }
            });
    }
    // Parallel over chunks on TBB: fn(ChunkView&), a copy of fn per task. Returns when every chunk is done.
    template <typename F>
    void ParallelForEachChunk(F&& fn) const {
        Refresh();
        CheckChunkIteration();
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
        tbb::parallel_for(tbb::blocked_range<size_t>(0, list.size(), 1),
                          [&](const tbb::blocked_range<size_t>& r) {
                              std::decay_t<F> task(fn);  // one copy per task, as above
                              for (size_t i = r.begin(); i != r.end(); ++i) {
                                  ChunkView view(*owners[i], list[i], int(i));
                                  task(view);
                              }
                          });
    }

private:
    struct IterationScope {
        explicit IterationScope(World* w) : World_(w) { World_->BeginIteration(); }
        ~IterationScope() { World_->EndIteration(); }
        World* World_;
    };
    // Whether the archetype holds every handed-over archetype type (sparse ones are looked up by row).
    template <typename... Ts>
    static bool HasAll(const Archetype& arch) {
        return ((IsSparse<Detail::Bare<Ts>> || arch.Has(TypeOf<Detail::Bare<Ts>>())) && ...);
    }
    // Makes the sets of the handed-over sparse types before an iteration reads them (from jobs, too).
    template <typename... Ts>
    void PrepareSparse() const {
        ((IsSparse<Detail::Bare<Ts>> ? void(_world->SparseStorage(TypeOf<Detail::Bare<Ts>>())) : void()),
         ...);
    }
    // Rows [begin, end) of a chunk of match m. Without sparse filters or sparse types handed over this is
    // the plain row loop, chosen once per run of rows.
    template <typename... Ts, typename F>
    void RunPart(size_t m, const Archetype& arch, Chunk* chunk, uint32_t begin, uint32_t end, int batch,
                 F& fn) const {
        if constexpr (Detail::HasSparseTypes<Ts...>) {
            Detail::RunFilteredRows<Ts...>(arch, chunk, begin, end, batch, fn, *_world, *_data,
                                           _data->RowAny[m]);
        } else {
            if (_data->Filters(m))
                Detail::RunFilteredRows<Ts...>(arch, chunk, begin, end, batch, fn, *_world, *_data,
                                               _data->RowAny[m]);
            else
                Detail::RunRows<Ts...>(arch, chunk, begin, end, batch, fn);
        }
    }
    // fn(entity) for every matching entity, in query order.
    template <typename F>
    void ForEachRow(F&& fn) const {
        for (size_t m = 0; m < _data->Matches.size(); ++m) {
            const bool filters = _data->Filters(m);
            for (const Chunk* chunk : _data->Matches[m]->Chunks)
                for (uint32_t row = 0; row < chunk->Count; ++row) {
                    const Entity e = chunk->Entities()[row];
                    if (!filters || _data->RowPasses(e, _data->RowAny[m])) fn(e);
                }
        }
    }
    void CheckChunkIteration() const;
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
