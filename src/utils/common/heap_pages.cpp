#include "utils/common/heap_pages.h"

#include <cstddef>
#include <cstdint>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define ORBADESK_GLIBC_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
#if defined(ORBADESK_GLIBC_HEAP)
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Larger than the start's heap, so the start never grows past the marked part.
constexpr int kStartHeap = 24 << 20;
// The small step glibc grows its heap by when nobody asks otherwise.
constexpr int kDefaultTopPad = 128 << 10;
// A free block at the top of the heap is given back only past this size: giving back and growing
// again would leave the regrown part in small pages.
constexpr int kTrimThreshold = 32 << 20;
constexpr std::size_t kProbe = 64 << 10;
constexpr int kMaxProbes = kStartHeap / static_cast<int>(kProbe) + 2;
#endif
}  // namespace

bool useLargeHeapPages()
{
#if defined(ORBADESK_GLIBC_HEAP)
    // A large page is only used where a whole aligned 2 MiB lies inside one marked mapping when
    // first touched. Per-thread heaps grow a page at a time and never offer that, nor does a heap
    // that grows by small steps: so one heap for all threads, grown once by the start's size.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_TOP_PAD, kStartHeap);
    auto* const before = static_cast<char*>(sbrk(0));
    void* probes[kMaxProbes] = {};
    int made = 0;
    while (made < kMaxProbes && sbrk(0) == before)
        probes[made++] = malloc(kProbe);
    auto* const after = static_cast<char*>(sbrk(0));
    while (made > 0)
        free(probes[--made]);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(kLargePage - 1);
    if (before == reinterpret_cast<char*>(-1) || after == reinterpret_cast<char*>(-1) || to <= from)
        return false;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}
