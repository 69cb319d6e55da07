#pragma once
// Dynamic buffers: a per-entity list of elements, a few inline in the chunk and on the heap beyond.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace Ecs {

// The fixed part of a buffer as it sits in a chunk column (or in a command buffer). The inline elements
// follow the header directly; Heap is null while they fit there. 16 bytes.
struct BufferHeader {
    std::byte* Heap = nullptr;
    int32_t Length = 0;
    int32_t Capacity = 0;
};
static_assert(sizeof(BufferHeader) == 16);

namespace BufferOps {
std::byte* Data(BufferHeader* header);
const std::byte* Data(const BufferHeader* header);
// Makes an empty buffer in place (any heap it had is NOT freed; use Free first).
void Init(BufferHeader* header, uint32_t inlineCapacity);
// Grows the capacity to at least `capacity` elements, keeping the elements.
void Reserve(BufferHeader* header, int32_t capacity, uint32_t elementSize);
// Releases the heap part and leaves an empty inline buffer.
void Free(BufferHeader* header, uint32_t inlineCapacity);
// Replaces dst's elements with a copy of src's.
void Assign(BufferHeader* dst, const BufferHeader* src, uint32_t elementSize);
}  // namespace BufferOps

// A view of one entity's buffer. It stays valid until the next structural change of the world (or, for a
// buffer returned by a command buffer, until that buffer is played back or destroyed).
template <typename T>
class DynamicBuffer {
public:
    DynamicBuffer() = default;
    explicit DynamicBuffer(BufferHeader* header) : _header(header) {}

    bool IsValid() const { return _header != nullptr; }
    int Length() const { return _header->Length; }
    int Capacity() const { return _header->Capacity; }
    bool IsEmpty() const { return _header->Length == 0; }

    T* Data() { return reinterpret_cast<T*>(BufferOps::Data(_header)); }
    const T* Data() const { return reinterpret_cast<const T*>(BufferOps::Data(_header)); }
    T& operator[](int i) {
        assert(i >= 0 && i < Length());
        return Data()[i];
    }
    const T& operator[](int i) const {
        assert(i >= 0 && i < Length());
        return Data()[i];
    }
    // Bounds-checked access; throws std::out_of_range.
    T& At(int i) {
        if (i < 0 || i >= Length()) throw std::out_of_range("buffer index out of range");
        return Data()[i];
    }

    T* begin() { return Data(); }
    T* end() { return Data() + Length(); }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + Length(); }
    std::span<T> AsSpan() { return {Data(), size_t(Length())}; }

    void Reserve(int capacity) { BufferOps::Reserve(_header, capacity, sizeof(T)); }
    // The value (or range) may be an element of this buffer: it is read before the buffer grows.
    void Add(const T& value) {
        if (_header->Length == _header->Capacity) {
            const T copy = value;
            Reserve(_header->Capacity * 2);
            std::memcpy(static_cast<void*>(Data() + _header->Length), &copy, sizeof(T));
        } else {
            std::memcpy(static_cast<void*>(Data() + _header->Length), &value, sizeof(T));
        }
        ++_header->Length;
    }
    void AddRange(std::span<const T> values) {
        if (values.empty()) return;
        const auto from = reinterpret_cast<uintptr_t>(values.data());
        const auto begin = reinterpret_cast<uintptr_t>(Data());
        const bool own = from >= begin && from < begin + sizeof(T) * size_t(Capacity());
        const size_t offset = own ? (from - begin) / sizeof(T) : 0;
        Reserve(Length() + int(values.size()));
        const T* source = own ? Data() + offset : values.data();
        std::memcpy(static_cast<void*>(Data() + Length()), source, sizeof(T) * values.size());
        _header->Length += int32_t(values.size());
    }
    // Resizes; new elements are zero.
    void Resize(int length) {
        if (length < 0) length = 0;
        Reserve(length);
        if (length > Length())
            std::memset(static_cast<void*>(Data() + Length()), 0, sizeof(T) * (length - Length()));
        _header->Length = length;
    }
    void Clear() { _header->Length = 0; }
    // Removes element i, keeping the order of the rest.
    void RemoveAt(int i) {
        if (i < 0 || i >= Length()) throw std::out_of_range("buffer index out of range");
        std::memmove(static_cast<void*>(Data() + i), Data() + i + 1, sizeof(T) * (Length() - i - 1));
        --_header->Length;
    }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    BufferHeader* Header() const { return _header; }

private:
    BufferHeader* _header = nullptr;
};

}  // namespace Ecs
