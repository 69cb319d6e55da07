/*
 * Works out how an archetype's entities lie in its chunks. The constructor first turns the type
 * list into per-column facts such as size, default bytes and special roles, then uses the sizes to
 * compute one layout for each chunk size class. Chunks point into these layouts, so they are built
 * once here.
 */
#include "ecs/Archetype.h"

#include <algorithm>

#include "ecs/Template.h"

namespace Ecs {
namespace {

// Works for any non-zero alignment, not just powers of two: 13 aligned to 8 gives 20 / 8 * 8 = 16.
uint32_t AlignUp(uint32_t value, uint32_t align) {
    return (value + align - 1) / align * align;
}

}  // namespace

Archetype::Archetype(uint32_t index, std::vector<TypeId> types) : Index(index), Types(std::move(types)) {
    const TypeId templateTag = TypeOf<Template>();
    const TypeId linkedGroup = TypeOf<LinkedEntityGroup>();
    uint32_t perEntity = sizeof(Entity);
    TypeId maxType = 0;
    for (size_t c = 0; c < Types.size(); ++c) {
        const TypeInfo& info = GetTypeInfo(Types[c]);
        // Tags and objects take no bytes but still get a column index and an offset, which keeps
        // every per-column list index-aligned with Types.
        uint32_t size = info.Kind == TypeKind::Tag || info.Kind == TypeKind::Object ? 0 : info.Size;
        Sizes.push_back(size);
        InlineCapacity.push_back(info.Kind == TypeKind::Buffer ? info.InlineCapacity : 0);
        Defaults.push_back(info.Kind == TypeKind::Component ? info.DefaultValue.data() : nullptr);
        perEntity += size;
        if (info.Kind == TypeKind::Buffer) BufferColumns.push_back(uint32_t(c));
        if (info.Kind == TypeKind::Object) ObjectColumns.push_back(uint32_t(c));
        if (!info.EntityOffsets.empty() && size > 0) RemapColumns.push_back(uint32_t(c));
        if (Types[c] == templateTag) IsTemplate = true;
        if (Types[c] == linkedGroup) HasLinkedGroup = true;
        maxType = std::max(maxType, Types[c]);
    }
    // The enabled type of a disabled twin column gets an entry too (see Layout::OffsetOfType).
    TypeId maxEntry = maxType;
    for (TypeId t : Types)
        if (GetTypeInfo(t).IsDisabledTwin) maxEntry = std::max(maxEntry, GetTypeInfo(t).EnabledType);
    _columnOfType.assign(size_t(maxType) + 1, int16_t(-1));
    for (size_t c = 0; c < Types.size(); ++c) _columnOfType[Types[c]] = int16_t(c);

    // For each size class, the largest capacity whose aligned columns fit into one chunk.
    for (int k = 0; k < CHUNK_CLASSES; ++k) {
        Layout& layout = Layouts[k];
        const uint32_t bytes = CHUNK_SIZES[k];
        // This ignores alignment padding, so it is an upper bound; the loop steps down from it
        // until the padded columns fit.
        uint32_t capacity = std::max<uint32_t>(1, bytes / perEntity);
        for (;;) {
            layout.Offsets.clear();
            uint32_t offset = capacity * uint32_t(sizeof(Entity));
            for (size_t c = 0; c < Types.size(); ++c) {
                offset = AlignUp(offset, std::max<uint32_t>(GetTypeInfo(Types[c]).Align, 1));
                layout.Offsets.push_back(offset);
                offset += capacity * Sizes[c];
            }
            if (offset <= bytes || capacity == 1) {
                // A single entity larger than the class enlarges the chunk instead: 20000 bytes in
                // the 16384 class become 20032.
                layout.Bytes = std::max(bytes, AlignUp(offset, 64));
                break;
            }
            --capacity;
        }
        layout.Capacity = capacity;
        layout.OffsetOfType.assign(size_t(maxEntry) + 1, ABSENT_OFFSET);
        // Twins go first and real columns second, so an enabled column wins if both are present. A
        // twin at offset 128 is stored as -130.
        for (size_t c = 0; c < Types.size(); ++c) {
            const TypeInfo& info = GetTypeInfo(Types[c]);
            if (info.IsDisabledTwin && layout.OffsetOfType[info.EnabledType] == ABSENT_OFFSET)
                layout.OffsetOfType[info.EnabledType] = DisabledOffset(layout.Offsets[c]);
        }
        for (size_t c = 0; c < Types.size(); ++c) layout.OffsetOfType[Types[c]] = int32_t(layout.Offsets[c]);
    }
}

}  // namespace Ecs
