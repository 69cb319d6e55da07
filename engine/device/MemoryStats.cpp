/*
 * Reads the process's memory use from two sources, glibc's allocator counters and the kernel's
 * procfs.
 */
#include "engine/device/MemoryStats.h"

#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace Engine {

int64_t MemoryStats::HeapBytes() {
    struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the blocks mapped on their own, so hblkhd is added.
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
}

int64_t MemoryStats::ResidentBytes() {
    // /proc/self/statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    int64_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * page : 0;
}

}  // namespace Engine
