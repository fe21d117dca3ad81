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
// Small blocks, so the one that makes glibc grow the heap (and the end glibc writes just after it)
// stays before the marked part.
constexpr std::size_t kProbe = 2 << 10;
constexpr int kMaxProbes = 512;
constexpr std::uintptr_t kPage = 4096;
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
    // The heap begins where the system put it, rarely on a large page's edge, and what lies before
    // the first edge can only ever be small pages: a few hundred faults once filled. The break is
    // moved to a page short of that edge (glibc takes a break moved by someone else in its stride
    // and keeps its old top for small blocks); the part skipped is never touched and costs no
    // memory.
    auto* const start = static_cast<char*>(sbrk(0));
    if (start == reinterpret_cast<char*>(-1))
        return false;
    const std::uintptr_t edge = (reinterpret_cast<std::uintptr_t>(start) + kPage + kLargePage - 1) & ~(kLargePage - 1);
    if (sbrk(static_cast<intptr_t>(edge - kPage - reinterpret_cast<std::uintptr_t>(start))) == reinterpret_cast<void*>(-1))
        return false;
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
    if (after == reinterpret_cast<char*>(-1) || to <= from)
        return false;
    return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}
