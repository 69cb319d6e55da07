#pragma once
// What the process uses of this device's memory, in bytes, for diagnostics. Zero where the system does not
// say.
#include <cstdint>

namespace Engine {

class MemoryStats {
public:
    // Bytes handed out by the heap allocator and not yet freed (small blocks and mapped large ones).
    static int64_t HeapBytes();
    // Resident set size: the pages of the process held in memory now.
    static int64_t ResidentBytes();
};

}  // namespace Engine
