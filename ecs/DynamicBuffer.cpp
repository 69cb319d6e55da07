#include "ecs/DynamicBuffer.h"

#include <algorithm>
#include <new>

namespace Ecs::BufferOps {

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
    auto* heap =
        static_cast<std::byte*>(::operator new(size_t(capacity) * elementSize, std::align_val_t(16)));
    std::memcpy(heap, Data(header), size_t(header->Length) * elementSize);
    if (header->Heap) ::operator delete(header->Heap, std::align_val_t(16));
    header->Heap = heap;
    header->Capacity = capacity;
}

void Free(BufferHeader* header, uint32_t inlineCapacity) {
    if (header->Heap) ::operator delete(header->Heap, std::align_val_t(16));
    Init(header, inlineCapacity);
}

void Assign(BufferHeader* dst, const BufferHeader* src, uint32_t elementSize) {
    if (dst == src) return;
    Reserve(dst, src->Length, elementSize);
    std::memcpy(Data(dst), Data(src), size_t(src->Length) * elementSize);
    dst->Length = src->Length;
}

}  // namespace Ecs::BufferOps
