#pragma once
// Cache-line aligned arrays for snapshots handed to jobs.
#include <cstddef>
#include <new>
#include <vector>

namespace Ecs {

// Allocator giving 64-byte aligned storage.
template <typename T>
struct AlignedAllocator {
    using value_type = T;
    AlignedAllocator() = default;
    template <typename U>
    AlignedAllocator(const AlignedAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(64))); }
    void deallocate(T* p, size_t) noexcept { ::operator delete(p, std::align_val_t(64)); }
    template <typename U>
    bool operator==(const AlignedAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose data is 64-byte aligned. Reuse one across frames to avoid allocating every frame.
template <typename T>
using AlignedArray = std::vector<T, AlignedAllocator<T>>;

}  // namespace Ecs
