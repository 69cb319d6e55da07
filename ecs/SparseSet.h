#pragma once
// Storage of one sparse-stored type outside the archetypes: adding or removing it never moves an entity's
// row, for components that come and go often.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/Archetype.h"
#include "ecs/ComponentType.h"
#include "ecs/Entity.h"

namespace Ecs {

// The entities holding one sparse type and their values: a paged sparse index by entity index into a packed
// array of entity indices and one of values (none for a tag). Removal swaps the last entry into the gap.
//
// It holds live entities only: the world erases a destroyed entity from every set, so an index's slot
// never belongs to an older entity of that index, and a look-up by index alone is exact for a live entity.
// Callers check that the entity exists first.
class SparseSet {
public:
    static constexpr uint32_t ABSENT = 0xFFFFFFFFu;
    static constexpr uint32_t PAGE_BITS = 12;  // a page of the sparse index covers 2^PAGE_BITS indices
    static constexpr uint32_t PAGE_MASK = (1u << PAGE_BITS) - 1;

    explicit SparseSet(TypeId type);
    ~SparseSet();
    SparseSet(const SparseSet&) = delete;
    SparseSet& operator=(const SparseSet&) = delete;

    TypeId Type() const { return _type; }
    uint32_t ValueSize() const { return _size; }
    uint32_t Count() const { return uint32_t(_entities.size()); }

    // Position of a live entity in the packed arrays, or ABSENT.
    uint32_t IndexOf(Entity e) const {
        const uint32_t page = e.Index >> PAGE_BITS;
        if (page >= _pages.size() || !_pages[page]) [[unlikely]]
            return ABSENT;
        return _pages[page][e.Index & PAGE_MASK];
    }
    bool Contains(Entity e) const { return IndexOf(e) != ABSENT; }
    // The value at a packed position; for a tag a non-null address that holds nothing.
    std::byte* ValueAt(uint32_t at) const { return _size ? _values + size_t(at) * _size : TagValue(); }
    // The entity's value (see ValueAt), or null when it has none.
    std::byte* Find(Entity e) const {
        const uint32_t at = IndexOf(e);
        return at == ABSENT ? nullptr : ValueAt(at);
    }
    // The entity's value slot: its present value, or one appended uninitialised when it has none.
    std::byte* Insert(Entity e) {
        const uint32_t page = e.Index >> PAGE_BITS;
        const uint32_t at = uint32_t(_entities.size());
        if (page >= _pages.size() || !_pages[page] || (_size && at == _valueCapacity)) [[unlikely]]
            Reserve(e);
        uint32_t& slot = _pages[page][e.Index & PAGE_MASK];
        if (slot != ABSENT) return ValueAt(slot);
        _entities.push_back(e.Index);
        slot = at;
        return ValueAt(at);
    }
    // Drops the entity's value; false when it had none.
    bool Erase(Entity e) {
        const uint32_t at = IndexOf(e);
        if (at == ABSENT) return false;
        const uint32_t last = uint32_t(_entities.size() - 1);
        if (at != last) {
            const uint32_t moved = _entities[last];
            _entities[at] = moved;
            if (_size) CopyValue(_values + size_t(at) * _size, _values + size_t(last) * _size, _size);
            _pages[moved >> PAGE_BITS][moved & PAGE_MASK] = at;
        }
        _entities.pop_back();
        _pages[e.Index >> PAGE_BITS][e.Index & PAGE_MASK] = ABSENT;
        return true;
    }

    // The same world's set of the disabled twin of this type, once one was made: a disabled sparse
    // component keeps its value there, out of sight of the queries for the type.
    SparseSet* Disabled = nullptr;

private:
    static std::byte* TagValue();
    // Makes room for one more entity: its page of the index, and one more value.
    void Reserve(Entity e);

    TypeId _type;
    uint32_t _size;
    uint32_t _align;
    std::vector<std::unique_ptr<uint32_t[]>> _pages;
    std::vector<uint32_t> _entities;  // entity indices, index-aligned with the values
    std::byte* _values = nullptr;
    uint32_t _valueCapacity = 0;
};

}  // namespace Ecs
