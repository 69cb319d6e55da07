/*
 * Manages the memory behind a sparse set: index pages are created on first use, and one packed
 * value buffer doubles when full, so earlier value pointers go stale on growth.
 */
#include "ecs/SparseSet.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Ecs {

SparseSet::SparseSet(TypeId type) : _type(type) {
    const TypeInfo& info = GetTypeInfo(type);
    _size = info.Kind == TypeKind::Component ? info.Size : 0;
    _align = std::max<uint32_t>(info.Align, 16);
}

SparseSet::~SparseSet() {
    if (_values) ::operator delete(_values, std::align_val_t(_align));
}

std::byte* SparseSet::TagValue() {
    alignas(64) static std::byte present[64];
    return present;
}

void SparseSet::Reserve(Entity e) {
    // Index 5000 lands in page 1, slot 904 (5000 - 4096).
    const uint32_t page = e.Index >> PAGE_BITS;
    if (page >= _pages.size()) _pages.resize(size_t(page) + 1);
    if (!_pages[page]) {
        _pages[page] = std::make_unique_for_overwrite<uint32_t[]>(size_t(PAGE_MASK) + 1);
        // IndexOf reads any slot of an existing page, so each must start as ABSENT.
        std::fill_n(_pages[page].get(), size_t(PAGE_MASK) + 1, ABSENT);
    }
    // A missing page alone doesn't grow the values; tags never allocate any.
    if (_size && _entities.size() == _valueCapacity) {
        const uint32_t capacity = std::max<uint32_t>(64, _valueCapacity * 2);
        auto* grown =
            static_cast<std::byte*>(::operator new(size_t(capacity) * _size, std::align_val_t(_align)));
        if (_values) {
            std::memcpy(grown, _values, _entities.size() * _size);
            ::operator delete(_values, std::align_val_t(_align));
        }
        _values = grown;
        _valueCapacity = capacity;
    }
}

}  // namespace Ecs
