#pragma once
// Storage of entities by archetype: each archetype (one set of types) keeps its entities in fixed-size
// chunks, one column per type (structure of arrays), so iteration walks memory linearly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ecs/ComponentType.h"
#include "ecs/Entity.h"

namespace Ecs {

// Bytes of a chunk, by size class. An archetype's first chunk is small (little memory for the many
// archetypes with few entities), the next ones larger, from the fourth on 4 MiB (long runs of each column
// for big populations, which memory-bound loops need). An archetype whose single entity does not fit gets
// chunks holding one.
constexpr uint32_t CHUNK_SIZES[] = {16 * 1024, 64 * 1024, 256 * 1024, 4096 * 1024};
constexpr int CHUNK_CLASSES = 4;

class Archetype;

constexpr int32_t ABSENT_OFFSET = -1;
constexpr int32_t DisabledOffset(uint32_t twinOffset) {
    return -2 - int32_t(twinOffset);
}
constexpr uint32_t TwinOffset(int32_t disabledOffset) {
    return uint32_t(-2 - disabledOffset);
}

// Copies one component value. Most are a few words long: those are copied inline instead of through a
// library call with a size known only at run time.
inline void CopyValue(void* to, const void* from, size_t size) {
    switch (size) {
        case 4:
            std::memcpy(to, from, 4);
            return;
        case 8:
            std::memcpy(to, from, 8);
            return;
        case 12:
            std::memcpy(to, from, 12);
            return;
        case 16:
            std::memcpy(to, from, 16);
            return;
        default:
            std::memcpy(to, from, size);
    }
}

// One block of entities of one archetype. Column c starts at Data + Offsets[c] (its size class's layout).
struct Chunk {
    Archetype* Owner = nullptr;
    std::byte* Data = nullptr;
    const uint32_t* Offsets = nullptr;      // Owner->Layouts[SizeClass].Offsets
    const int32_t* OffsetOfType = nullptr;  // Owner->Layouts[SizeClass].OffsetOfType
    uint32_t TypeLimit = 0;                 // its length
    uint32_t Count = 0;
    uint32_t Capacity = 0;
    uint32_t Index = 0;  // position in Owner->Chunks
    uint32_t Id = 0;     // slot in the world's chunk table, which entity records point at
    int SizeClass = 0;

    Entity* Entities() const { return reinterpret_cast<Entity*>(Data); }
};

// The set of types shared by its entities and the layout of their chunks. Owned by the world.
class Archetype {
public:
    Archetype(uint32_t index, std::vector<TypeId> types);

    uint32_t Index = 0;                      // creation order in the world
    std::vector<TypeId> Types;               // sorted
    std::vector<uint32_t> Sizes;             // bytes per entity of each column (0 for tags and objects)
    std::vector<uint32_t> InlineCapacity;    // per column: inline elements of a buffer column, else 0
    std::vector<const std::byte*> Defaults;  // per component column: the bytes of its T{}, else null
    std::vector<uint32_t> BufferColumns;     // columns holding buffers
    std::vector<uint32_t> ObjectColumns;     // columns standing for companion objects
    std::vector<uint32_t> RemapColumns;      // columns whose values hold Entity fields
    // Where the columns sit in a chunk of each size class.
    struct Layout {
        uint32_t Capacity = 0;
        uint32_t Bytes = 0;
        std::vector<uint32_t> Offsets;  // index-aligned with Types
        // By type id: the column's offset; ABSENT_OFFSET when absent; for a component held disabled, the
        // offset of its disabled twin's column as DisabledOffset(offset) (below -1).
        std::vector<int32_t> OffsetOfType;
    };
    Layout Layouts[CHUNK_CLASSES];
    bool IsTemplate = false;
    bool HasLinkedGroup = false;
    std::vector<Chunk*> Chunks;
    uint32_t FirstFreeChunk = 0;
    uint32_t EntityCount = 0;
    // The archetype with one type more or less, by type id (null until first needed). Archetypes are never
    // freed before the world, so the cached edges stay valid as the archetype set grows.
    std::vector<Archetype*> AddEdges;
    std::vector<Archetype*> RemoveEdges;

    // Column of a type, or -1.
    int Column(TypeId type) const { return type < _columnOfType.size() ? _columnOfType[type] : -1; }
    bool Has(TypeId type) const { return Column(type) >= 0; }
    std::byte* ColumnData(const Chunk* chunk, int column) const {
        return chunk->Data + chunk->Offsets[column];
    }

private:
    std::vector<int16_t> _columnOfType;
};

constexpr uint32_t NO_CHUNK = 0xFFFFFFFFu;

// Where an entity lives: its chunk's slot in the world's chunk table (NO_CHUNK when the slot is free) and
// its row. Version is the slot's current version. Twelve bytes, since there is one per entity.
struct EntityRecord {
    uint32_t ChunkId = NO_CHUNK;
    uint32_t Row = 0;
    uint32_t Version = 1;
};

}  // namespace Ecs
