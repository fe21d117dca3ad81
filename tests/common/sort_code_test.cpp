#include <gtest/gtest.h>

#include "common/sort_code.h"

namespace {
namespace sort_code_test {

// A column's taps run odd, even, 0 and round again; a tap on another column starts that column
// at its own odd code whatever the list's code was; the icon follows the column's own two codes.
TEST(SortCodeTest, TapsCycleAColumnAndTheIconFollowsItsOwnCodes)
{
    struct Case {
        int current;
        int odd;
        int next;
        const char* icon;
    };
    const Case cases[] = {
        {0, 3, 3, "default"}, {3, 3, 4, "down"}, {4, 3, 0, "up"},
        {1, 3, 3, "default"}, {2, 3, 3, "default"}, {5, 3, 3, "default"},
        {6, 5, 0, "up"}, {6, 7, 7, "default"}, {0, 1, 1, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " tapped on " << c.odd);
        EXPECT_EQ(SortCode::next(c.current, c.odd), c.next);
        EXPECT_EQ(SortCode::iconOf(c.current, c.odd),
                  QStringLiteral("assets/images/trade_icon_sort_%1.png").arg(QLatin1String(c.icon)));
    }
}

}  // namespace sort_code_test
}  // namespace
