#pragma once
// Storage of entities by archetype: each archetype (one set of types) keeps its entities in fixed-size
// chunks, one column per type (structure of arrays), so iteration walks memory linearly.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ecs/ComponentType.h"
#include "ecs/Entity.h"

namespace Ecs {

// Bytes of a chunk, by size class. An archetype's first chunk is small (little memory for the many
// archetypes with few entities), its second medium, the rest large (long runs of memory for big
// populations). An archetype whose single entity does not fit gets chunks holding one.
constexpr uint32_t CHUNK_SIZES[] = {16 * 1024, 64 * 1024, 256 * 1024};
constexpr int CHUNK_CLASSES = 3;

class Archetype;

// One block of entities of one archetype. Column c starts at Data + Owner->Layouts[SizeClass].Offsets[c].
struct Chunk {
    Archetype* Owner = nullptr;
    std::byte* Data = nullptr;
    uint32_t Count = 0;
    uint32_t Capacity = 0;
    uint32_t Index = 0;  // position in Owner->Chunks
    int SizeClass = 0;

    Entity* Entities() const { return reinterpret_cast<Entity*>(Data); }
};

// The set of types shared by its entities and the layout of their chunks. Owned by the world.
class Archetype {
public:
    Archetype(uint32_t index, std::vector<TypeId> types);

    uint32_t Index = 0;                    // creation order in the world
    std::vector<TypeId> Types;             // sorted
    std::vector<uint32_t> Sizes;           // bytes per entity of each column (0 for tags and objects)
    std::vector<uint32_t> InlineCapacity;  // per column: inline elements of a buffer column, else 0
    std::vector<const std::byte*> Defaults;  // per component column: the bytes of its T{}, else null
    std::vector<uint32_t> BufferColumns;   // columns holding buffers
    std::vector<uint32_t> ObjectColumns;   // columns standing for companion objects
    std::vector<uint32_t> RemapColumns;    // columns whose values hold Entity fields
    // Where the columns sit in a chunk of each size class.
    struct Layout {
        uint32_t Capacity = 0;
        uint32_t Bytes = 0;
        std::vector<uint32_t> Offsets;  // index-aligned with Types
    };
    Layout Layouts[CHUNK_CLASSES];
    bool IsTemplate = false;
    bool HasLinkedGroup = false;
    std::vector<Chunk*> Chunks;
    uint32_t FirstFreeChunk = 0;
    uint32_t EntityCount = 0;
    std::unordered_map<TypeId, Archetype*> AddEdges;
    std::unordered_map<TypeId, Archetype*> RemoveEdges;

    // Column of a type, or -1.
    int Column(TypeId type) const { return type < _columnOfType.size() ? _columnOfType[type] : -1; }
    bool Has(TypeId type) const { return Column(type) >= 0; }
    std::byte* ColumnData(const Chunk* chunk, int column) const {
        return chunk->Data + Layouts[chunk->SizeClass].Offsets[size_t(column)];
    }

private:
    std::vector<int16_t> _columnOfType;
};

// Where an entity lives. Version is the slot's current version.
struct EntityRecord {
    Archetype* Arch = nullptr;
    Chunk* InChunk = nullptr;
    uint32_t Row = 0;
    uint32_t Version = 1;
};

}  // namespace Ecs
