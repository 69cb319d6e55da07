#include "ecs/DynamicBuffer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <vector>

namespace Ecs::BufferOps {

namespace {

// Spilled buffers grow and shrink every frame (a piercing arrow's hit list, a burst of effects), so their
// heap blocks are kept for reuse: power-of-two size classes from 64 bytes, a free list per class and per
// thread (no lock; a block freed on another thread simply joins that thread's list). Each block starts
// with a 16-byte head naming its class; bigger blocks and full lists go back to the heap.
constexpr size_t ALIGN = 16;
constexpr size_t MIN_BLOCK = 64;
constexpr int CLASSES = 15;  // 64 B .. 1 MiB
constexpr size_t KEPT_PER_CLASS = 1024;
constexpr uint32_t UNPOOLED = ~0u;

struct alignas(ALIGN) BlockHead {
    uint32_t Class;
};
static_assert(sizeof(BlockHead) == ALIGN);

// Set once this thread's pool is destroyed (thread or program exit): later frees go straight to the heap.
thread_local bool t_threadPoolGone = false;

struct ThreadPool {
    std::array<std::vector<BlockHead*>, CLASSES> Free;
    ~ThreadPool() {
        t_threadPoolGone = true;
        for (auto& list : Free)
            for (BlockHead* block : list) ::operator delete(block, std::align_val_t(ALIGN));
    }
};
thread_local ThreadPool t_pool;

// The class whose blocks hold `bytes` after the head, or UNPOOLED when none does.
uint32_t ClassFor(size_t bytes) {
    const size_t total = std::max(bytes + sizeof(BlockHead), MIN_BLOCK);
    const auto k = uint32_t(std::bit_width(std::bit_ceil(total) / MIN_BLOCK) - 1);
    return k < CLASSES ? k : UNPOOLED;
}

size_t BlockBytes(uint32_t k) { return MIN_BLOCK << k; }

// A block with room for at least `bytes` after its head.
std::byte* AllocateBlock(size_t bytes) {
    const uint32_t k = ClassFor(bytes);
    BlockHead* block = nullptr;
    if (k != UNPOOLED && !t_threadPoolGone && !t_pool.Free[k].empty()) {
        block = t_pool.Free[k].back();
        t_pool.Free[k].pop_back();
    } else {
        const size_t total = k != UNPOOLED ? BlockBytes(k) : bytes + sizeof(BlockHead);
        block = static_cast<BlockHead*>(::operator new(total, std::align_val_t(ALIGN)));
        block->Class = k;
    }
    return reinterpret_cast<std::byte*>(block + 1);
}

void FreeBlock(std::byte* data) {
    BlockHead* block = reinterpret_cast<BlockHead*>(data) - 1;
    if (block->Class != UNPOOLED && !t_threadPoolGone) {
        auto& list = t_pool.Free[block->Class];
        if (list.size() < KEPT_PER_CLASS) {
            list.push_back(block);
            return;
        }
    }
    ::operator delete(block, std::align_val_t(ALIGN));
}

}  // namespace

std::byte* Data(BufferHeader* header) {
    return header->Heap ? header->Heap : reinterpret_cast<std::byte*>(header) + sizeof(BufferHeader);
}

const std::byte* Data(const BufferHeader* header) {
    return header->Heap ? header->Heap : reinterpret_cast<const std::byte*>(header) + sizeof(BufferHeader);
}

void Init(BufferHeader* header, uint32_t inlineCapacity) {
    header->Heap = nullptr;
    header->Length = 0;
    header->Capacity = int32_t(inlineCapacity);
}

void Reserve(BufferHeader* header, int32_t capacity, uint32_t elementSize) {
    if (capacity <= header->Capacity) return;
    capacity = std::max(capacity, header->Capacity * 2);
    std::byte* heap = AllocateBlock(size_t(capacity) * elementSize);
    std::memcpy(heap, Data(header), size_t(header->Length) * elementSize);
    if (header->Heap) FreeBlock(header->Heap);
    header->Heap = heap;
    header->Capacity = capacity;
}

void Free(BufferHeader* header, uint32_t inlineCapacity) {
    if (header->Heap) FreeBlock(header->Heap);
    Init(header, inlineCapacity);
}

void Assign(BufferHeader* dst, const BufferHeader* src, uint32_t elementSize) {
    if (dst == src) return;
    Reserve(dst, src->Length, elementSize);
    std::memcpy(Data(dst), Data(src), size_t(src->Length) * elementSize);
    dst->Length = src->Length;
}

}  // namespace Ecs::BufferOps
