/*
 * Stores entities as rows in chunks, one archetype for each distinct set of types, and keeps
 * sparse-stored types beside them in a set per type. A record per entity index holds the chunk id,
 * the row and a version that changes on destruction, so an old handle differs from a new one with
 * the same index. Adding or removing an archetype type moves the row to another archetype and
 * fills the gap with the chunk's last row, so raw pointers into rows hold only until the next
 * structural change. Queries cache their matching archetypes and catch up with new ones when used.
 */
#include "ecs/World.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ecs/Query.h"
#include "ecs/System.h"
#include "ecs/TransformSystem.h"

namespace Ecs {
namespace {

// The key is the raw bytes of the ids, so two lists match only if they hold the same ids in the
// same order; GetArchetype sorts them first. The view points into the vector and is void once that
// changes.
std::string_view KeyOf(const std::vector<TypeId>& types) {
    return std::string_view(reinterpret_cast<const char*>(types.data()), types.size() * sizeof(TypeId));
}

// The memory comes back uninitialised, so whoever takes a row must fill its columns.
// FreeChunkMemory has to pass the same 64-byte alignment, since aligned new and delete must agree.
std::byte* AllocateChunkMemory(uint32_t bytes) {
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t(64)));
}

void FreeChunkMemory(std::byte* p) {
    ::operator delete(p, std::align_val_t(64));
}

std::logic_error Dead(const char* what) {
    return std::logic_error(std::string(what) + " on an entity that does not exist");
}

}  // namespace

// ---- query cache
// ---------------------------------------------------------------------------------------------

bool World::QueryData::Accepts(const Archetype& a, bool* rowAny) const {
    // rowAny tells the caller that a row passes only if one of the SparseAny sets holds it. With
    // Any = {A} and SparseAny = {S}, an archetype that has A passes outright, while one without A
    // is accepted with rowAny set to true.
    if (rowAny) *rowAny = false;
    if (a.IsTemplate) return false;
    for (TypeId t : All)
        if (!a.Has(t)) return false;
    for (TypeId t : None)
        if (a.Has(t)) return false;
    // Without this exit, a query with no any-types would fall through to the rejection below.
    if (Any.empty() && SparseAny.empty()) return true;
    for (TypeId t : Any)
        if (a.Has(t)) return true;
    if (SparseAny.empty()) return false;
    if (rowAny) *rowAny = true;
    return true;
}

// Tests each archetype once per query. ArchetypesSeen remembers how far the list was read, which
// works because archetypes are appended and keep their place: with 10 seen and 12 present, just
// the last two are tested. Matches and RowAny grow together and share their indices.
void World::QueryData::Refresh(const World& world) {
    const auto& archetypes = world.Archetypes();
    for (; ArchetypesSeen < archetypes.size(); ++ArchetypesSeen) {
        bool rowAny = false;
        if (!Accepts(*archetypes[ArchetypesSeen], &rowAny)) continue;
        Matches.push_back(archetypes[ArchetypesSeen].get());
        RowAny.push_back(rowAny ? 1 : 0);
    }
}

World::QueryData* World::FindOrCreateQuery(std::vector<TypeId> all, std::vector<TypeId> any,
                                           std::vector<TypeId> none) {
    std::vector<TypeId> sparseAll, sparseAny, sparseNone;
    const std::pair<std::vector<TypeId>*, std::vector<TypeId>*> lists[] = {
        {&all, &sparseAll}, {&any, &sparseAny}, {&none, &sparseNone}};
    // Sorting and dropping duplicates gives each list one canonical form, so the type lists {B, A,
    // A} and {A, B} find the same cached query.
    for (auto [v, sparse] : lists) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
        // Sparse types go to their own list (still sorted), to filter rows.
        auto archetypeEnd =
            std::stable_partition(v->begin(), v->end(), [](TypeId t) { return !IsSparseType(t); });
        sparse->assign(archetypeEnd, v->end());
        v->erase(archetypeEnd, v->end());
    }
    for (auto& q : _queries)
        if (q->All == all && q->Any == any && q->None == none && q->SparseAll == sparseAll &&
            q->SparseAny == sparseAny && q->SparseNone == sparseNone)
            return q.get();
    auto q = std::make_unique<QueryData>();
    q->All = std::move(all);
    q->Any = std::move(any);
    q->None = std::move(none);
    // SparseStorage creates a set that does not exist yet, so the query can hold its pointer
    // before the first entity gets the type. These loops read the id lists and so must run before
    // the moves below.
    for (TypeId t : sparseAll) q->AllSets.push_back(&SparseStorage(t));
    for (TypeId t : sparseAny) q->AnySets.push_back(&SparseStorage(t));
    for (TypeId t : sparseNone) q->NoneSets.push_back(&SparseStorage(t));
    q->SparseAll = std::move(sparseAll);
    q->SparseAny = std::move(sparseAny);
    q->SparseNone = std::move(sparseNone);
    // AnySets is left out because whether it matters depends on the archetype; Refresh records
    // that per match in RowAny.
    q->RowFilters = !q->AllSets.empty() || !q->NoneSets.empty();
    // The unique_ptr keeps the query's address fixed while _queries grows, so the raw pointer
    // returned here stays valid.
    _queries.push_back(std::move(q));
    return _queries.back().get();
}

// Count, Matches and ToEntityArray call this first, so archetypes created since the last use are
// picked up.
void Query::Refresh() const {
    if (!_data) throw std::logic_error("query used before it was built");
    _data->Refresh(*_world);
}

int Query::Count() const {
    Refresh();
    int count = 0;
    // Chunk and archetype counts know nothing of sparse membership, so rows have to be visited one
    // by one. Without sparse filters, adding up EntityCount is enough.
    if (_data->HasSparseFilters()) {
        ForEachRow([&](Entity) { ++count; });
        return count;
    }
    for (Archetype* arch : _data->Matches) count += int(arch->EntityCount);
    return count;
}

bool Query::Matches(Entity e) const {
    Refresh();
    if (!_world->Exists(e)) return false;
    bool rowAny = false;
    if (!_data->Accepts(*_world->ArchetypeOf(e), &rowAny)) return false;
    // The archetype alone decides, unless the query has sparse all or none sets or this archetype
    // still needs a hit in SparseAny.
    return !(_data->RowFilters || rowAny) || _data->RowPasses(e, rowAny);
}

void Query::ToEntityArray(AlignedArray<Entity>& out) const {
    Refresh();
    out.clear();
    if (_data->HasSparseFilters()) {
        ForEachRow([&](Entity e) { out.push_back(e); });
        return;
    }
    for (Archetype* arch : _data->Matches)
        for (Chunk* chunk : arch->Chunks)
            out.insert(out.end(), chunk->Entities(), chunk->Entities() + chunk->Count);
}

// A chunk is handed out whole, which leaves no place to skip single rows that fail a sparse
// filter.
void Query::CheckChunkIteration() const {
    if (_data->HasSparseFilters())
        throw std::logic_error("chunk iteration of a query that filters by sparse components; use ForEach");
}

QueryBuilder World::Query() {
    return QueryBuilder(this);
}

// ---- world
// ---------------------------------------------------------------------------------------------------

World::World() {
    _records.emplace_back();  // index 0 is the null entity
    _records[0].Version = 0;
    // CreateEntity without types places its rows here, so this archetype has to exist before the
    // first entity does.
    _emptyArchetype = GetArchetype({});
    _simulation = std::make_unique<SystemGroup>();
    _simulation->Attach(*this, "SimulationGroup");
    // The group is marked as created without its OnCreate being run. The transform system does run
    // OnCreate, after Attach, because it builds its queries from the world.
    _simulation->_created = true;
    _transforms = std::make_unique<TransformSystem>();
    _transforms->Attach(*this, "TransformSystem");
    _transforms->Guarded("OnCreate", &System::OnCreate);
    _transforms->_created = true;
}

World::~World() {
    // Systems go first, while the entities and chunks that OnDestroy may want to use still exist.
    _simulation->Guarded("OnDestroy", &System::OnDestroy);
    _simulation.reset();
    _transforms.reset();
    for (auto& arch : _archetypes) {
        for (Chunk* chunk : arch->Chunks) {
            // Buffer headers live inside the chunk, so the buffers of each live row are freed
            // before the chunk memory goes.
            for (uint32_t c : arch->BufferColumns) {
                std::byte* column = arch->ColumnData(chunk, int(c));
                for (uint32_t row = 0; row < chunk->Count; ++row)
                    BufferOps::Free(reinterpret_cast<BufferHeader*>(column + size_t(row) * arch->Sizes[c]),
                                    0);
            }
            FreeChunkMemory(chunk->Data);
            delete chunk;
        }
    }
    for (auto& pool : _freeChunkMemory)
        for (std::byte* p : pool) FreeChunkMemory(p);
    // Spare chunks are bare descriptors: RemoveRow has already pooled or freed their Data, so
    // deleting the struct is enough.
    for (Chunk* chunk : _spareChunks) delete chunk;
}

void World::SetErrorSink(ErrorSink sink) {
    _errorSink = std::move(sink);
}

void World::ReportError(std::string_view message) const {
    if (_errorSink) {
        _errorSink(message);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "[ecs error] %.*s\n", int(message.size()), message.data());
}

// The time is set before either part runs. Transforms come after the simulation, so the matrices
// reflect the positions and parents that the simulation left behind. Each part can be switched off
// by its own Enabled flag.
void World::Update(float deltaTime, double elapsedTime) {
    SetTime(deltaTime, elapsedTime);
    if (_simulation->Enabled) _simulation->Update();
    if (_transforms->Enabled) _transforms->Update();
}

// Structural changes move rows and may release a whole chunk, which would pull the memory from
// under a running iteration.
void World::CheckStructural() const {
    if (_iterating > 0)
        throw std::logic_error("structural change while a query iterates; record it in a command buffer");
}

// The reference points into _records and is lost when AllocateEntity grows that vector. Moving an
// entity between archetypes does not grow it, so callers can keep the reference across
// MoveToArchetype.
EntityRecord& World::LiveRecord(Entity e) {
    if (!Exists(e)) throw Dead("operation");
    return _records[e.Index];
}

// ---- archetypes
// ----------------------------------------------------------------------------------------------

Archetype* World::GetArchetype(std::span<const TypeId> types) {
    // The member vector is reused so that a lookup allocates nothing once it has grown. Its
    // contents last only until the next GetArchetype call.
    std::vector<TypeId>& sorted = _archetypeTypes;
    sorted.assign(types.begin(), types.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    auto it = _archetypeByKey.find(KeyOf(sorted));
    if (it != _archetypeByKey.end()) return it->second;
    // The size is read before the push, so an archetype's id equals its index in _archetypes. The
    // unique_ptr keeps its address fixed, which the edges, chunks and queries rely on.
    _archetypes.push_back(std::make_unique<Archetype>(uint32_t(_archetypes.size()), sorted));
    Archetype* arch = _archetypes.back().get();
    // The map gets its own copy of the key bytes, because the view from KeyOf points into the
    // scratch vector.
    _archetypeByKey.emplace(std::string(KeyOf(sorted)), arch);
    return arch;
}

// Finds the archetype with one more type, or returns the same one if the type is already there.
// The answer is kept in AddEdges, indexed by type id, so a repeated add skips the sort and the key
// lookup. For type 9 the edge list grows to 10 slots, with null meaning not looked up yet.
Archetype* World::WithType(Archetype* from, TypeId type) {
    if (from->Has(type)) return from;
    if (type < from->AddEdges.size() && from->AddEdges[type]) return from->AddEdges[type];
    std::vector<TypeId> types = from->Types;
    types.push_back(type);
    Archetype* to = GetArchetype(types);
    if (type >= from->AddEdges.size()) from->AddEdges.resize(size_t(type) + 1, nullptr);
    from->AddEdges[type] = to;
    return to;
}

// Mirrors WithType through RemoveEdges. A type that is absent gives back the same archetype, which
// MoveToArchetype then treats as nothing to do.
Archetype* World::WithoutType(Archetype* from, TypeId type) {
    if (!from->Has(type)) return from;
    if (type < from->RemoveEdges.size() && from->RemoveEdges[type]) return from->RemoveEdges[type];
    std::vector<TypeId> types;
    for (TypeId t : from->Types)
        if (t != type) types.push_back(t);
    Archetype* to = GetArchetype(types);
    if (type >= from->RemoveEdges.size()) from->RemoveEdges.resize(size_t(type) + 1, nullptr);
    from->RemoveEdges[type] = to;
    return to;
}

// Reserves the next row and writes only the entity into it; the caller must fill the columns and
// update the entity's record. Chunks before FirstFreeChunk are full, so the search resumes there
// and a new chunk is made when it reaches the end.
uint32_t World::AllocateRow(Archetype* arch, Entity e, Chunk*& chunk) {
    while (arch->FirstFreeChunk < arch->Chunks.size() &&
           arch->Chunks[arch->FirstFreeChunk]->Count == arch->Chunks[arch->FirstFreeChunk]->Capacity)
        ++arch->FirstFreeChunk;
    if (arch->FirstFreeChunk == arch->Chunks.size()) {
        Chunk* c = nullptr;
        if (_spareChunks.empty()) {
            c = new Chunk;
        } else {
            c = _spareChunks.back();
            _spareChunks.pop_back();
            *c = Chunk{};
        }
        c->Owner = arch;
        // The size class follows the number of chunks the archetype already has: the first chunk
        // gets class 0, the second class 1, and so on up to the last class, which later chunks
        // share.
        c->SizeClass = std::min<int>(int(arch->Chunks.size()), CHUNK_CLASSES - 1);
        const Archetype::Layout& layout = arch->Layouts[c->SizeClass];
        c->Capacity = layout.Capacity;
        auto& pool = _freeChunkMemory[c->SizeClass];
        // Pooled blocks have exactly the standard size of their class, so a layout of another size
        // must allocate its own. RemoveRow applies the same test before it returns a block to the
        // pool.
        if (layout.Bytes == CHUNK_SIZES[c->SizeClass] && !pool.empty()) {
            c->Data = pool.back();
            pool.pop_back();
        } else {
            c->Data = AllocateChunkMemory(layout.Bytes);
        }
        // These pointers borrow from the archetype's layout tables, which the chunk does not own.
        c->Offsets = layout.Offsets.data();
        c->OffsetOfType = layout.OffsetOfType.data();
        c->TypeLimit = uint32_t(layout.OffsetOfType.size());
        c->Index = uint32_t(arch->Chunks.size());
        // Entity records store this id, not the chunk's Index. Index shifts when an earlier chunk
        // is erased, while the id stays put, so the records remain right. Released ids are reused
        // first to keep the table short.
        if (_freeChunkIds.empty()) {
            c->Id = uint32_t(_chunkTable.size());
            _chunkTable.push_back(c);
        } else {
            c->Id = _freeChunkIds.back();
            _freeChunkIds.pop_back();
            _chunkTable[c->Id] = c;
        }
        arch->Chunks.push_back(c);
    }
    chunk = arch->Chunks[arch->FirstFreeChunk];
    uint32_t row = chunk->Count++;
    chunk->Entities()[row] = e;
    ++arch->EntityCount;
    return row;
}

// Closes the gap with the chunk's last row, so row order is not kept. With 5 rows, removing row 1
// copies row 4 into it, sets that entity's Row to 1 and leaves 4 rows. Owned buffers and objects
// are not freed here: the caller must have released them or moved them elsewhere.
void World::RemoveRow(Archetype* arch, Chunk* chunk, uint32_t row) {
    uint32_t last = chunk->Count - 1;
    if (row != last) {
        for (size_t c = 0; c < arch->Types.size(); ++c) {
            uint32_t size = arch->Sizes[c];
            if (size == 0) continue;
            std::byte* column = arch->ColumnData(chunk, int(c));
            // A buffer header is moved as plain bytes, and the buffer it owns goes with it. The
            // old last row falls outside Count and is not read as a live row again.
            CopyValue(column + size_t(row) * size, column + size_t(last) * size, size);
        }
        Entity moved = chunk->Entities()[last];
        chunk->Entities()[row] = moved;
        _records[moved.Index].Row = row;
    }
    --chunk->Count;
    --arch->EntityCount;
    // An emptied chunk is taken out at once, so the chunks left in an archetype hold at least one
    // row.
    if (chunk->Count == 0) {
        uint32_t index = chunk->Index;
        arch->Chunks.erase(arch->Chunks.begin() + index);
        // Later chunks slide down by one, so their Index has to follow. Their ids, and with them
        // the entity records, are unaffected.
        for (uint32_t i = index; i < arch->Chunks.size(); ++i) arch->Chunks[i]->Index = i;
        if (arch->Layouts[chunk->SizeClass].Bytes == CHUNK_SIZES[chunk->SizeClass])
            _freeChunkMemory[chunk->SizeClass].push_back(chunk->Data);
        else
            FreeChunkMemory(chunk->Data);
        _chunkTable[chunk->Id] = nullptr;
        _freeChunkIds.push_back(chunk->Id);
        _spareChunks.push_back(chunk);
        arch->FirstFreeChunk = std::min(arch->FirstFreeChunk, index);
    } else {
        // This chunk now has room, so the search start moves back to it if it had gone past.
        arch->FirstFreeChunk = std::min(arch->FirstFreeChunk, chunk->Index);
    }
}

// Must run before RemoveRow, which overwrites the row and with it the buffer headers.
void World::ReleaseOwned(Archetype* arch, Chunk* chunk, uint32_t row, Entity e) {
    for (uint32_t c : arch->BufferColumns)
        BufferOps::Free(
            reinterpret_cast<BufferHeader*>(arch->ColumnData(chunk, int(c)) + size_t(row) * arch->Sizes[c]),
            0);
    // Objects are kept by entity index without the version. If the entry stayed, the next entity
    // to reuse the index could inherit the object.
    for (uint32_t c : arch->ObjectColumns) {
        auto it = _objects.find(arch->Types[c]);
        if (it != _objects.end()) it->second.erase(e.Index);
    }
}

// Gives a new entity its first row and points its record there. values, if given, has one entry
// per column of the archetype, not per type the caller named; a null entry takes the type's
// default. Buffers start empty whatever the entry says.
void World::PlaceInArchetype(Entity e, EntityRecord& rec, Archetype* arch, const void* const* values) {
    Chunk* chunk = nullptr;
    uint32_t row = AllocateRow(arch, e, chunk);
    for (size_t c = 0; c < arch->Types.size(); ++c) {
        uint32_t size = arch->Sizes[c];
        if (size == 0) continue;
        std::byte* slot = arch->ColumnData(chunk, int(c)) + size_t(row) * size;
        if (arch->InlineCapacity[c])
            BufferOps::Init(reinterpret_cast<BufferHeader*>(slot), arch->InlineCapacity[c]);
        else
            CopyValue(slot, values && values[c] ? values[c] : arch->Defaults[c], size);
    }
    rec.ChunkId = chunk->Id;
    rec.Row = row;
}

// Carries over the columns both archetypes share, sets the new ones to their defaults, releases
// the dropped ones and then gives up the old row. Pointers to the entity's values are void
// afterwards, and so may be those of the entity that fills the gap.
void World::MoveToArchetype(Entity e, EntityRecord& rec, Archetype* to) {
    Archetype* from = ArchOf(rec);
    if (from == to) return;
    Chunk* oldChunk = ChunkOf(rec);
    uint32_t oldRow = rec.Row;
    Chunk* chunk = nullptr;
    uint32_t row = AllocateRow(to, e, chunk);
    for (size_t c = 0; c < to->Types.size(); ++c) {
        uint32_t size = to->Sizes[c];
        if (size == 0) continue;
        std::byte* slot = to->ColumnData(chunk, int(c)) + size_t(row) * size;
        // Columns are matched by type because the same type can sit at a different index in each
        // archetype.
        int old = from->Column(to->Types[c]);
        if (old >= 0) {
            // A shared buffer changes hands here: its header is copied as bytes, so the old one
            // must not be freed. That is why the cleanup below skips types that the new archetype
            // has.
            CopyValue(slot, from->ColumnData(oldChunk, old) + size_t(oldRow) * size, size);
        } else {
            if (to->InlineCapacity[c])
                BufferOps::Init(reinterpret_cast<BufferHeader*>(slot), to->InlineCapacity[c]);
            else
                CopyValue(slot, to->Defaults[c], size);
        }
    }
    // Whatever the new archetype drops: free buffers, forget objects.
    for (uint32_t c : from->BufferColumns)
        if (!to->Has(from->Types[c]))
            BufferOps::Free(reinterpret_cast<BufferHeader*>(from->ColumnData(oldChunk, int(c)) +
                                                            size_t(oldRow) * from->Sizes[c]),
                            0);
    for (uint32_t c : from->ObjectColumns)
        if (!to->Has(from->Types[c])) {
            auto it = _objects.find(from->Types[c]);
            if (it != _objects.end()) it->second.erase(e.Index);
        }
    // The old row is given up last, since the copies and the cleanup above still read from it. rec
    // is updated afterwards because oldRow and oldChunk describe the place being vacated.
    RemoveRow(from, oldChunk, oldRow);
    rec.ChunkId = chunk->Id;
    rec.Row = row;
}

// ---- entities
// ------------------------------------------------------------------------------------------------

Entity World::AllocateEntity() {
    // The most recently freed index is reused first. Its record already holds the version that
    // DestroyOne raised, so the new handle differs from the old one.
    uint32_t index;
    if (!_freeIndices.empty()) {
        index = _freeIndices.back();
        _freeIndices.pop_back();
    } else {
        index = uint32_t(_records.size());
        _records.emplace_back();
    }
    ++_liveCount;
    return Entity{index, _records[index].Version};
}

Entity World::CreateEntity() {
    CheckStructural();
    Entity e = AllocateEntity();
    PlaceInArchetype(e, _records[e.Index], _emptyArchetype);
    return e;
}

Entity World::CreateEntity(std::span<const TypeId> types) {
    return CreateEntityWithValues(types, nullptr);
}

Entity World::CreateEntityWithValues(std::span<const TypeId> types, const void* const* values) {
    // CreateWithSparse comes back here with the sparse types taken out, so the detour is made at
    // most once per entity.
    if (std::any_of(types.begin(), types.end(), IsSparseType)) return CreateWithSparse(types, values);
    CheckStructural();
    // Entities are usually made many at a time with one set of types: remember the last archetype.
    Archetype* arch = _lastCreated;
    bool same = arch && types.size() == _lastCreatedTypes.size();
    // The comparison is by order: the same types listed differently miss this shortcut, though
    // GetArchetype still finds the same archetype.
    for (size_t i = 0; same && i < types.size(); ++i) same = types[i] == _lastCreatedTypes[i];
    if (!same) {
        // The check can be skipped on a repeated list, because a list is remembered only after
        // passing it.
        for (TypeId t : types)
            if (GetTypeInfo(t).Kind == TypeKind::Object)
                throw std::logic_error("companion objects are attached with AddComponentObject");
        // Straight to the final archetype: no archetypes for the partial type sets along the way.
        arch = GetArchetype(types);
        _lastCreated = arch;
        _lastCreatedTypes.assign(types.begin(), types.end());
    }
    Entity e = AllocateEntity();
    if (!values) {
        PlaceInArchetype(e, _records[e.Index], arch);
        return e;
    }
    // Values in column order.
    constexpr size_t SMALL = 16;
    const void* small[SMALL];
    std::vector<const void*> many;
    const void** slots = small;
    const size_t columns = arch->Types.size();
    if (columns > SMALL) {
        many.assign(columns, nullptr);
        slots = many.data();
    } else {
        std::fill_n(small, columns, nullptr);
    }
    // values follows the caller's order while PlaceInArchetype wants column order. For types {7,
    // 3}, assuming no others, type 3 is column 0, so values[1] goes to slot 0 and values[0] to
    // slot 1. If a type is listed twice, its last value wins.
    for (size_t i = 0; i < types.size(); ++i) slots[arch->Column(types[i])] = values[i];
    PlaceInArchetype(e, _records[e.Index], arch, slots);
    return e;
}

// The archetype types are placed as by CreateEntityWithValues, the sparse ones added to their sets.
Entity World::CreateWithSparse(std::span<const TypeId> types, const void* const* values) {
    CheckStructural();
    // Made many at a time with one set of types, as in CreateEntityWithValues: the split is remembered.
    bool same = types.size() == _createSplitKey.size();
    for (size_t i = 0; same && i < types.size(); ++i) same = types[i] == _createSplitKey[i];
    // _createSplit lists positions in the caller's list, archetype types first and sparse ones
    // after. For {sparse S, A, B} it becomes {1, 2, 0}, and _createTypes becomes {A, B}.
    if (!same) {
        _createSplitKey.assign(types.begin(), types.end());
        _createTypes.clear();
        _createSplit.clear();
        for (uint32_t i = 0; i < types.size(); ++i)
            if (!IsSparseType(types[i])) {
                _createTypes.push_back(types[i]);
                _createSplit.push_back(i);
            }
        for (uint32_t i = 0; i < types.size(); ++i)
            if (IsSparseType(types[i])) _createSplit.push_back(i);
    }
    const size_t archetypeTypes = _createTypes.size();
    _createValues.resize(archetypeTypes);
    for (size_t k = 0; k < archetypeTypes; ++k) _createValues[k] = values ? values[_createSplit[k]] : nullptr;
    // The values array is passed even if the caller gave none; its null entries then select the
    // defaults.
    const Entity e = CreateEntityWithValues(_createTypes, _createValues.data());
    for (size_t k = archetypeTypes; k < _createSplit.size(); ++k) {
        const uint32_t i = _createSplit[k];
        AddSparse(e, types[i], values ? values[i] : nullptr);
    }
    return e;
}

// Expects a live entity. Sparse sets are separate from the chunk and have to be cleared one by
// one, and what the row owns is released before the row is filled by another.
void World::DestroyOne(Entity e) {
    for (SparseSet* set : _sparseSets)
        if (set->Count()) set->Erase(e);
    EntityRecord& rec = _records[e.Index];
    ReleaseOwned(ArchOf(rec), ChunkOf(rec), rec.Row, e);
    RemoveRow(ArchOf(rec), ChunkOf(rec), rec.Row);
    rec.ChunkId = NO_CHUNK;
    // Raising the version makes old handles to this index stale. A wrap past the highest value
    // goes to 1, because 0 is the version of the null record.
    rec.Version = rec.Version + 1 == 0 ? 1 : rec.Version + 1;
    _freeIndices.push_back(e.Index);
    --_liveCount;
}

void World::DestroyEntity(Entity e) {
    CheckStructural();
    if (!Exists(e)) return;
    if (!ArchOf(_records[e.Index])->HasLinkedGroup) {
        DestroyOne(e);
        return;
    }
    // The entity, then its linked group in order (members with groups of their own take theirs along).
    auto& pending = _destroyScratch;
    // pending works as a stack in place of recursion, so nested groups cannot exhaust the call
    // stack.
    pending.clear();
    pending.push_back(e);
    while (!pending.empty()) {
        Entity next = pending.back();
        pending.pop_back();
        // A member may be listed in several groups or already be gone; this check makes the second
        // visit harmless and ends cycles between groups.
        if (!Exists(next)) continue;
        if (ArchOf(_records[next.Index])->HasLinkedGroup) {
            const auto* group = static_cast<const BufferHeader*>(PeekRaw(next, TypeOf<LinkedEntityGroup>()));
            const Entity* members = reinterpret_cast<const Entity*>(BufferOps::Data(group));
            // Pushing from the back makes the first member come off the stack first: the group {R,
            // A, B} is destroyed as R, A, B. It is read before DestroyOne, which frees the buffer.
            for (int32_t i = group->Length - 1; i >= 0; --i)
                if (members[i] != next) pending.push_back(members[i]);
        }
        DestroyOne(next);
    }
}

// Copies the types both entities have and leaves the others alone; the destination must already be
// placed, with its buffers initialised. In Instantiate this is how the copy ends up without the
// template tag.
void World::CopyEntityData(Entity from, Entity to) {
    const EntityRecord& src = _records[from.Index];
    const EntityRecord& dst = _records[to.Index];
    const Archetype* sa = ArchOf(src);
    const Archetype* da = ArchOf(dst);
    for (size_t c = 0; c < da->Types.size(); ++c) {
        TypeId type = da->Types[c];
        int sc = sa->Column(type);
        if (sc < 0) continue;
        const TypeInfo& info = GetTypeInfo(type);
        uint32_t size = da->Sizes[c];
        if (info.Kind == TypeKind::Object) {
            auto& table = _objects[type];
            auto it = table.find(from.Index);
            if (it == table.end()) continue;
            ObjectSlot slot = it->second;
            // Without a clone function the copy shares the source's object.
            if (slot.Clone) slot.Object = slot.Clone(slot.Object);
            table[to.Index] = std::move(slot);
            continue;
        }
        if (size == 0) continue;
        const std::byte* s = sa->ColumnData(ChunkOf(src), sc) + size_t(src.Row) * size;
        std::byte* d = da->ColumnData(ChunkOf(dst), int(c)) + size_t(dst.Row) * size;
        // A buffer is assigned element by element size, not as raw header bytes, so that the two
        // entities do not end up owning the same storage.
        if (info.Kind == TypeKind::Buffer)
            BufferOps::Assign(reinterpret_cast<BufferHeader*>(d), reinterpret_cast<const BufferHeader*>(s),
                              info.ElementSize);
        else
            std::memcpy(d, s, size);
    }
    // The sets that hold disabled values are in this list too, so a component disabled on the
    // source is disabled on the copy.
    for (SparseSet* set : _sparseSets) {
        const uint32_t at = set->IndexOf(from);
        if (at == SparseSet::ABSENT) continue;
        std::byte* slot = set->Insert(to);  // appends: the source's position stays valid
        if (set->ValueSize()) std::memcpy(slot, set->ValueAt(at), set->ValueSize());
    }
}

// Works in three steps: collect the group, copy each member, then redirect entity fields.
// originals and copies are kept in step, so index i in one matches index i in the other. Both are
// members reused between calls.
Entity World::Instantiate(Entity source) {
    CheckStructural();
    if (!Exists(source)) throw Dead("Instantiate");
    std::vector<Entity>& originals = _instantiateOriginals;
    originals.clear();
    if (ArchOf(_records[source.Index])->HasLinkedGroup) {
        const auto* group = static_cast<const BufferHeader*>(PeekRaw(source, TypeOf<LinkedEntityGroup>()));
        const Entity* members = reinterpret_cast<const Entity*>(BufferOps::Data(group));
        originals.assign(members, members + group->Length);
        // The source is put in front if its own group does not list it, so it is copied in any
        // case.
        if (std::find(originals.begin(), originals.end(), source) == originals.end())
            originals.insert(originals.begin(), source);
        // Members with groups of their own (a template built from templates) bring theirs along, so the
        // copies' groups point at copies and destroying the instance never reaches into the template.
        for (size_t i = 0; i < originals.size(); ++i) {
            Entity member = originals[i];
            if (member == source || !Exists(member) || !ArchOf(_records[member.Index])->HasLinkedGroup)
                continue;
            const auto* inner =
                static_cast<const BufferHeader*>(PeekRaw(member, TypeOf<LinkedEntityGroup>()));
            const Entity* innerMembers = reinterpret_cast<const Entity*>(BufferOps::Data(inner));
            for (int32_t k = 0; k < inner->Length; ++k)
                if (std::find(originals.begin(), originals.end(), innerMembers[k]) == originals.end())
                    originals.push_back(innerMembers[k]);
        }
    } else {
        originals.push_back(source);
    }
    const TypeId templateTag = TypeOf<Template>();
    std::vector<Entity>& copies = _instantiateCopies;
    copies.clear();
    for (Entity original : originals) {
        if (!Exists(original)) {
            // A member that no longer exists keeps its place with a null copy. Fields in the
            // copies that pointed at it become null too.
            copies.push_back(Entity::Null());
            continue;
        }
        Archetype* arch = WithoutType(ArchOf(_records[original.Index]), templateTag);
        Entity copy = AllocateEntity();
        PlaceInArchetype(copy, _records[copy.Index], arch);
        CopyEntityData(original, copy);
        copies.push_back(copy);
    }
    // Entity fields that point into the group now point at the copies.
    auto remap = [&](std::byte* field) {
        Entity value;
        std::memcpy(&value, field, sizeof(Entity));
        for (size_t i = 0; i < originals.size(); ++i)
            if (originals[i] == value) {
                std::memcpy(field, &copies[i], sizeof(Entity));
                return;
            }
    };
    for (Entity copy : copies) {
        if (copy.IsNull()) continue;
        const EntityRecord& rec = _records[copy.Index];
        const Archetype* arch = ArchOf(rec);
        for (uint32_t c : arch->RemapColumns) {
            const TypeInfo& info = GetTypeInfo(arch->Types[c]);
            std::byte* slot = arch->ColumnData(ChunkOf(rec), int(c)) + size_t(rec.Row) * arch->Sizes[c];
            if (info.Kind == TypeKind::Buffer) {
                auto* header = reinterpret_cast<BufferHeader*>(slot);
                // Entity fields of a buffer sit in its elements, so each offset is applied per
                // element: element 2 of a 16-byte type starts at byte 32.
                std::byte* data = BufferOps::Data(header);
                for (int32_t i = 0; i < header->Length; ++i)
                    for (uint32_t offset : info.EntityOffsets)
                        remap(data + size_t(i) * info.ElementSize + offset);
            } else {
                for (uint32_t offset : info.EntityOffsets) remap(slot + offset);
            }
        }
        for (SparseSet* set : _sparseSets) {
            const TypeInfo& info = GetTypeInfo(set->Type());
            if (info.EntityOffsets.empty() || !set->ValueSize()) continue;
            if (std::byte* value = set->Find(copy))
                for (uint32_t offset : info.EntityOffsets) remap(value + offset);
        }
    }
    // The source need not come first in its group, so its position is looked up to return the
    // right copy.
    const size_t root = size_t(std::find(originals.begin(), originals.end(), source) - originals.begin());
    return copies[root];
}

// Tags root and children, then lists them with the root first: children A and B give {R, A, B}.
// The buffer comes last because tagging moves rows and would void its header pointer. Calling this
// again replaces the list, since AddBufferRaw empties an existing buffer.
void World::MakeTemplate(Entity root, std::span<const Entity> children) {
    AddRaw(root, TypeOf<Template>(), nullptr);
    for (Entity child : children) AddRaw(child, TypeOf<Template>(), nullptr);
    DynamicBuffer<LinkedEntityGroup> group(AddBufferRaw(root, TypeOf<LinkedEntityGroup>()));
    group.Add({root});
    for (Entity child : children) group.Add({child});
}

// ---- components
// ----------------------------------------------------------------------------------------------

bool World::HasType(Entity e, TypeId type) const {
    // A disabled component still counts as present, here as in the twin lookup below; IsEnabledRaw
    // is the one that tells the two states apart.
    if (FindSparse(type)) return PeekRaw(e, type) != nullptr;
    if (!Exists(e)) return false;
    const Archetype* arch = ArchOf(_records[e.Index]);
    if (arch->Has(type)) return true;
    TypeId twin = FindDisabledTwin(type);
    return twin != INVALID_TYPE && arch->Has(twin);
}

// Finds the value whether the component is enabled or disabled, trying the enabled place first,
// and gives null for a dead entity or an absent type. The pointer must be fetched again after a
// structural change.
const void* World::PeekRaw(Entity e, TypeId type) const {
    if (const SparseSet* set = FindSparse(type)) {
        if (!Exists(e)) return nullptr;
        if (const void* value = set->Find(e)) return value;
        return set->Disabled ? set->Disabled->Find(e) : nullptr;
    }
    if (!Exists(e)) return nullptr;
    const EntityRecord& rec = _records[e.Index];
    int c = ArchOf(rec)->Column(type);
    if (c < 0) {
        TypeId twin = FindDisabledTwin(type);
        if (twin == INVALID_TYPE || (c = ArchOf(rec)->Column(twin)) < 0) return nullptr;
    }
    return ArchOf(rec)->ColumnData(ChunkOf(rec), c) + size_t(rec.Row) * ArchOf(rec)->Sizes[size_t(c)];
}

void World::ThrowMissing(const World& world, Entity e, TypeId type) {
    if (!world.Exists(e)) throw Dead("GetComponent");
    throw std::logic_error("entity has no " + GetTypeInfo(type).Name);
}

// Writes through the returned pointer reach the stored value directly. A missing value throws,
// with the message telling a dead entity from an absent component.
void* World::GetRawChecked(Entity e, TypeId type) {
    const void* p = PeekRaw(e, type);
    if (!p) ThrowMissing(*this, e, type);
    return const_cast<void*>(p);
}

// Adding a type that is already there overwrites its value, or resets it to the default if value
// is null. A dead entity throws, unlike in RemoveRaw.
void World::AddRaw(Entity e, TypeId type, const void* value) {
    if (IsSparseType(type)) {
        AddSparse(e, type, value);
        return;
    }
    CheckStructural();
    EntityRecord& rec = LiveRecord(e);
    const TypeInfo& info = GetTypeInfo(type);
    if (info.Kind == TypeKind::Object)
        throw std::logic_error("companion objects are attached with AddComponentObject");
    if (info.Kind == TypeKind::Buffer) {
        AddBufferRaw(e, type);
        return;
    }
    TypeId twin = FindDisabledTwin(type);
    if (twin != INVALID_TYPE && ArchOf(rec)->Has(twin)) {
        // Adding a disabled component sets its value and leaves it disabled.
        if (value && info.Size) std::memcpy(const_cast<void*>(PeekRaw(e, type)), value, info.Size);
        return;
    }
    MoveToArchetype(e, rec, WithType(ArchOf(rec), type));
    if (info.Kind == TypeKind::Component) {
        // The chunk is read from the record after the move, as the entity now lives in another
        // one.
        const Chunk* chunk = ChunkOf(rec);
        std::byte* slot = chunk->Data + chunk->OffsetOfType[type] + size_t(rec.Row) * info.Size;
        CopyValue(slot, value ? value : info.DefaultValue.data(), info.Size);
    }
}

// No row moves here, so there is no structural check and a value can be set while a query
// iterates. A disabled component is written where it is, and a null value changes nothing.
void World::SetRaw(Entity e, TypeId type, const void* value) {
    if (!Exists(e)) throw Dead("SetComponent");
    const TypeInfo& info = GetTypeInfo(type);
    void* slot = const_cast<void*>(PeekRaw(e, type));
    if (!slot && !HasType(e, type)) throw std::logic_error("SetComponent: entity has no " + info.Name);
    if (info.Kind == TypeKind::Component && value) std::memcpy(slot, value, info.Size);
}

// Takes the type off whether it is enabled or disabled, in a single move. A dead entity or an
// absent type is quietly ignored.
void World::RemoveRaw(Entity e, TypeId type) {
    if (IsSparseType(type)) {
        RemoveSparse(e, type);
        return;
    }
    CheckStructural();
    if (!Exists(e)) return;
    EntityRecord& rec = _records[e.Index];
    Archetype* to = WithoutType(ArchOf(rec), type);
    TypeId twin = FindDisabledTwin(type);
    if (twin != INVALID_TYPE) to = WithoutType(to, twin);
    MoveToArchetype(e, rec, to);
}

// An existing buffer is emptied, not replaced: only its Length is reset. The header is looked up
// after the move and stays valid until the next structural change.
BufferHeader* World::AddBufferRaw(Entity e, TypeId type) {
    CheckStructural();
    EntityRecord& rec = LiveRecord(e);
    const TypeInfo& info = GetTypeInfo(type);
    if (info.Kind != TypeKind::Buffer) throw std::logic_error(info.Name + " is not a buffer element type");
    MoveToArchetype(e, rec, WithType(ArchOf(rec), type));
    auto* header = static_cast<BufferHeader*>(const_cast<void*>(PeekRaw(e, type)));
    header->Length = 0;
    return header;
}

// A type that is not a buffer throws, while a dead entity or a missing buffer gives null;
// GetBufferRawChecked turns those two into errors as well.
BufferHeader* World::GetBufferRaw(Entity e, TypeId type) {
    if (GetTypeInfo(type).Kind != TypeKind::Buffer)
        throw std::logic_error(GetTypeInfo(type).Name + " is not a buffer element type");
    return static_cast<BufferHeader*>(const_cast<void*>(PeekRaw(e, type)));
}

BufferHeader* World::GetBufferRawChecked(Entity e, TypeId type) {
    if (!Exists(e)) throw Dead("GetBuffer");
    BufferHeader* h = GetBufferRaw(e, type);
    if (!h) throw std::logic_error("entity has no buffer of " + GetTypeInfo(type).Name);
    return h;
}

void World::AddObjectRaw(Entity e, TypeId type, std::shared_ptr<void> object, ObjectCloneFn clone) {
    CheckStructural();
    EntityRecord& rec = LiveRecord(e);
    MoveToArchetype(e, rec, WithType(ArchOf(rec), type));
    // The archetype records that the object is there, while the object itself sits in this table
    // under the entity's index. An earlier object of the same type is replaced.
    _objects[type][e.Index] = ObjectSlot{std::move(object), clone};
}

std::shared_ptr<void> World::GetObjectRaw(Entity e, TypeId type) const {
    // The table knows only the index, so a stale handle has to be stopped here or it would get the
    // object of the index's present owner.
    if (!Exists(e)) return nullptr;
    auto it = _objects.find(type);
    if (it == _objects.end()) return nullptr;
    auto slot = it->second.find(e.Index);
    return slot == it->second.end() ? nullptr : slot->second.Object;
}

void World::SetEnabledRaw(Entity e, TypeId type, bool enabled) {
    CheckStructural();
    EntityRecord& rec = LiveRecord(e);
    const TypeInfo& info = GetTypeInfo(type);
    if (info.Sparse) {
        // The value moves between the type's set and its twin's; the row stays where it is.
        SparseSet& on = SparseStorage(type);
        if (!on.Contains(e) && !(on.Disabled && on.Disabled->Contains(e)))
            throw std::logic_error("SetEnabled: entity has no " + info.Name);
        // Creating the twin's set may grow _sparse, but the sets are held by pointer, so the
        // reference on stays valid.
        if (!on.Disabled) on.Disabled = &SparseStorage(DisabledTwinOf(type));
        SparseSet& from = enabled ? *on.Disabled : on;
        SparseSet& to = enabled ? on : *on.Disabled;
        const uint32_t at = from.IndexOf(e);
        if (at == SparseSet::ABSENT) return;  // already in the wanted state
        std::byte* slot = to.Insert(e);
        // The insert goes into the other set, so the position at in the source still holds the
        // value. It is erased only after the copy.
        if (to.ValueSize()) std::memcpy(slot, from.ValueAt(at), to.ValueSize());
        from.Erase(e);
        return;
    }
    if (!ArchOf(rec)->Has(type) &&
        (FindDisabledTwin(type) == INVALID_TYPE || !ArchOf(rec)->Has(FindDisabledTwin(type))))
        throw std::logic_error("SetEnabled: entity has no " + info.Name);
    TypeId twin = DisabledTwinOf(type);
    TypeId from = enabled ? twin : type;
    TypeId to = enabled ? type : twin;
    if (!ArchOf(rec)->Has(from)) return;  // already in the wanted state
    // The move drops the old column and fills the new one with its default, so the value is saved
    // first and written back afterwards. Resolving both edges before the move means the row is
    // copied once.
    _scratch.resize(info.Size);
    if (info.Size) std::memcpy(_scratch.data(), PeekRaw(e, from), info.Size);
    MoveToArchetype(e, rec, WithType(WithoutType(ArchOf(rec), from), to));
    if (info.Size) std::memcpy(const_cast<void*>(PeekRaw(e, to)), _scratch.data(), info.Size);
}

// Unlike HasType, this looks at the type itself and not at its disabled twin.
bool World::IsEnabledRaw(Entity e, TypeId type) const {
    if (IsSparseType(type)) return PeekSparse(e, type) != nullptr;
    return Exists(e) && ArchOf(_records[e.Index])->Has(type);
}

// ---- sparse storage
// ------------------------------------------------------------------------------------------

SparseSet& World::SparseStorage(TypeId type) {
    if (type >= _sparse.size()) _sparse.resize(size_t(type) + 1);
    if (!_sparse[type]) {
        if (!IsSparseType(type)) throw std::logic_error(GetTypeInfo(type).Name + " is not sparse-stored");
        _sparse[type] = std::make_unique<SparseSet>(type);
        _sparseSets.push_back(_sparse[type].get());
    }
    return *_sparse[type];
}

void World::AddSparse(Entity e, TypeId type, const void* value) {
    // If PlainSparse yields a set, the value is written without the structural check; the check
    // and the test for a live entity run only on the other path.
    SparseSet* set = PlainSparse(e, type);
    if (!set) {
        CheckStructural();
        if (!Exists(e)) throw Dead("AddComponent");
        set = &SparseStorage(type);
        // Adding a disabled component sets its value and leaves it disabled.
        if (set->Disabled && set->Disabled->Contains(e)) set = set->Disabled;
    }
    std::byte* slot = set->Insert(e);
    if (const uint32_t size = set->ValueSize())
        CopyValue(slot, value ? value : GetTypeInfo(type).DefaultValue.data(), size);
}

void World::RemoveSparse(Entity e, TypeId type) {
    CheckStructural();
    if (!Exists(e) || type >= _sparse.size() || !_sparse[type]) return;
    SparseSet& set = *_sparse[type];
    // An entity is in the type's set or in its disabled twin's, not both, so the twin is tried
    // only when the first erase finds nothing.
    if (!set.Erase(e) && set.Disabled) set.Disabled->Erase(e);
}

}  // namespace Ecs
