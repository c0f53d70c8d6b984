#include "platform/system/heap.hpp"

#include <malloc.h>

#include <mutex>

namespace platform {

void keepHeapSmall() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Blocks of this size and more are mapped on their own and unmapped when freed, whatever the sizes freed
        // before (left to itself the allocator raises this bound to the largest block freed so far).
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    });
}

void returnFreePages() {
    malloc_trim(0);
}

}  // namespace platform
