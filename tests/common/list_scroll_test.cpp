#include <gtest/gtest.h>

#include <optional>

#include "common/list_scroll.h"

namespace {
namespace list_scroll_test {

struct ShowRowCase {
    int index;
    double offset;
    double height;
    std::optional<double> expected;
};

// Rows of 30 in a window of 100: a row below aligns to the foot, one above to the top,
// a row wholly in sight (including one touching either edge) moves nothing.
TEST(ListScrollTest, OffsetToShowRowAlignsOnlyRowsOutOfSight)
{
    const ShowRowCase cases[] = {
        {0, 0, 100, std::nullopt},
        {2, 0, 100, std::nullopt},     // 60..90 inside
        {3, 0, 100, 20.0},             // 90..120 sticks out below
        {10, 0, 100, 230.0},
        {1, 30, 100, std::nullopt},    // top edge exactly at the offset
        {0, 30, 100, 0.0},             // above the window
        {4, 50, 100, std::nullopt},    // 120..150: foot exactly at the window's foot
        {5, 200, 100, 150.0},
    };
    for (const ShowRowCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ListScroll::offsetToShowRow(c.index, 30, c.offset, c.height), c.expected);
    }
}

}  // namespace list_scroll_test
} // namespace
