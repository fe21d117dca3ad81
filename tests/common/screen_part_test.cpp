#include <gtest/gtest.h>

#include "common/screen_part.h"

namespace {
namespace screen_part_test {

// A list names the part of a row by a prefix and the row's position. Only a whole, non-negative
// number right after the very prefix reads back; any other part is no row.
TEST(ScreenPartTest, NumberedPartsReadBackOnlyTheirOwnFamily)
{
    const QString prefix = QStringLiteral("market_item_");
    EXPECT_EQ(ScreenPart::numbered(prefix, 3), QStringLiteral("market_item_3"));
    for (int index : {0, 7, 4999})
        EXPECT_EQ(ScreenPart::numberOf(prefix, ScreenPart::numbered(prefix, index)), index);

    struct Case {
        const char* part;
        int expected;
    };
    const Case cases[] = {
        {"market_item_12", 12},
        {"market_item_", -1},
        {"market_item_x", -1},
        {"market_item_3a", -1},
        {"market_item_-1", -1},
        {"optional_item_3", -1},
        {"market_list", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenPart::numberOf(prefix, QString::fromLatin1(c.part)), c.expected) << c.part;
}

}  // namespace screen_part_test
}  // namespace
