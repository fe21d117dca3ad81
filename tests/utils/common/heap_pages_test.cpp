#include "utils/common/heap_pages.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The system's answer to a request for large pages: "never" refuses every one.
bool largePagesOffered()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return mode.open(QIODevice::ReadOnly) && !mode.readAll().contains("[never]");
}

struct Range {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
};

// The first mapping of this process inside the heap that asks for large pages ("hg" among its
// flags), which a plain run of the program never has; empty when there is none.
Range heapPartAskingForLargePages()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    std::istringstream lines(maps.readAll().toStdString());
    std::string line;
    std::uintptr_t heapStart = 0;
    Range mapping;
    while (std::getline(lines, line)) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space
            && line.find_first_not_of("0123456789abcdef") == dash) {
            mapping = {std::stoull(line.substr(0, dash), nullptr, 16),
                       std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16)};
            if (line.find("[heap]") != std::string::npos && heapStart == 0)
                heapStart = mapping.from;
            continue;
        }
        if (line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos && heapStart != 0
            && mapping.from >= heapStart)
            return mapping;
    }
    return {};
}

}  // namespace

// Run in a child process of its own: the heap settings stay with it.
TEST(HeapPages, TheStartOfTheHeapAsksForLargePages)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the heap is glibc's only in a plain build";
#else
    if (!largePagesOffered())
        GTEST_SKIP() << "this system hands out no large pages";
    EXPECT_EXIT(
        {
            constexpr std::uintptr_t kPage = 4096;
            constexpr std::uintptr_t kLarge = 2 << 20;
            const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
            const bool marked = useLargeHeapPages();
            // What the start allocates afterwards still works, in the marked part and past it.
            for (int i = 0; i < 1000; ++i)
                std::free(std::malloc(static_cast<std::size_t>(i) * 97));
            // The heap's own beginning, up to the first large page's edge, could only ever hold
            // small pages: it is skipped, never touched, and the marked part starts at that edge.
            const std::uintptr_t edge = (start + kPage + kLarge - 1) & ~(kLarge - 1);
            const std::uintptr_t skipFrom = (start + kPage - 1) & ~(kPage - 1);
            const std::uintptr_t skipTo = edge - kPage;
            std::vector<unsigned char> resident((skipTo - skipFrom) / kPage);
            bool untouched = skipTo > skipFrom
                             && mincore(reinterpret_cast<void*>(skipFrom), skipTo - skipFrom, resident.data()) == 0;
            for (const unsigned char page : resident)
                untouched = untouched && (page & 1) == 0;
            std::exit(marked && untouched && heapPartAskingForLargePages().from == edge ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
#endif
}
