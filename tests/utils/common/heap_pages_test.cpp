#include "utils/common/heap_pages.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The system's answer to a request for large pages: "never" refuses every one.
bool largePagesOffered()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return mode.open(QIODevice::ReadOnly) && !mode.readAll().contains("[never]");
}

// Whether a mapping of this process that asks for large pages ("hg" among its flags) lies inside
// the heap, which a plain run of the program never has.
bool heapAsksForLargePages()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    std::istringstream lines(maps.readAll().toStdString());
    std::string line;
    std::uintptr_t heapStart = 0;
    std::uintptr_t mappingStart = 0;
    while (std::getline(lines, line)) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space
            && line.find_first_not_of("0123456789abcdef") == dash) {
            mappingStart = std::stoull(line.substr(0, dash), nullptr, 16);
            if (line.find("[heap]") != std::string::npos && heapStart == 0)
                heapStart = mappingStart;
            continue;
        }
        if (line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos && heapStart != 0
            && mappingStart >= heapStart)
            return true;
    }
    return false;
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
            const bool marked = useLargeHeapPages();
            // What the start allocates afterwards still works, in the marked part and past it.
            for (int i = 0; i < 1000; ++i)
                std::free(std::malloc(static_cast<std::size_t>(i) * 97));
            std::exit(marked && heapAsksForLargePages() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
#endif
}
