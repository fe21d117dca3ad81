// The date-range rules: the span each screen accepts, the range a picker opens with and the
// first day it offers.
#include <gtest/gtest.h>

#include "common/date_range.h"

namespace {
namespace date_range_test {

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

TEST(DateRangeRule, SpansAcceptedByEachScreen)
{
    struct Case {
        const char* first;
        const char* last;
        int maxSpan;
        bool accepted;
    };
    // 30 is the capital-flow tab (31 calendar days), 29 the statements (30 calendar days).
    const Case cases[] = {
        {"2024-03-01", "2024-03-31", 30, true},   // 30 days apart
        {"2024-03-01", "2024-04-01", 30, false},  // 31
        {"2024-03-01", "2024-03-30", 29, true},   // 29
        {"2024-03-01", "2024-03-31", 29, false},  // 30
        {"2024-03-05", "2024-03-05", 29, true},   // one day
        {"2024-02-01", "2024-03-02", 30, true},   // across a leap day: 30 apart
        {"2023-02-01", "2023-03-03", 30, true},   // no leap day: 30 apart
        {"2023-12-15", "2024-01-14", 30, true},   // across the year's end
        {"2023-12-15", "2024-01-15", 30, false},
        // Days on each side of the change to summer time in Europe still count whole days.
        {"2024-03-15", "2024-04-14", 30, true},
        {"2024-03-31", "2024-03-01", 30, false},  // reversed
    };
    for (const Case& c : cases) {
        const DateRange range{day(c.first), day(c.last)};
        EXPECT_EQ(range.withinSpan(c.maxSpan), c.accepted) << c.first << " .. " << c.last << " max " << c.maxSpan;
    }
    EXPECT_FALSE((DateRange{QDate(), day("2024-03-01")}).withinSpan(30));
    EXPECT_FALSE((DateRange{day("2024-03-01"), QDate()}).withinSpan(30));
}

TEST(DateRangeRule, InitialRangeAndFirstSelectableDay)
{
    const QDate today = day("2024-05-08");
    EXPECT_EQ(DateRange::initial(QStringLiteral("2024-04-01"), QStringLiteral("2024-04-20"), today, 7),
              (DateRange{day("2024-04-01"), day("2024-04-20")}));
    // Empty or unreadable stored days: the last `daysBack` days.
    EXPECT_EQ(DateRange::initial(QString(), QString(), today, 7), (DateRange{day("2024-05-01"), today}));
    EXPECT_EQ(DateRange::initial(QStringLiteral("2024-4-1"), QStringLiteral("2024-04-20"), today, 29),
              (DateRange{day("2024-04-09"), today}));
    // The 1st of the current month one year back, also from a leap day.
    EXPECT_EQ(DateRange::firstSelectable(today), day("2023-05-01"));
    EXPECT_EQ(DateRange::firstSelectable(day("2024-02-29")), day("2023-02-01"));
    EXPECT_EQ(DateRange::text(day("2024-05-08")), QStringLiteral("2024-05-08"));
}

TEST(DateRangeRule, TheAnswerOfThePickerReadsBack)
{
    const DateRange range{day("2024-03-01"), day("2024-03-31")};
    EXPECT_EQ(DateRange::fromVariant(range.toVariant()), range);
    EXPECT_EQ(DateRange::fromVariant(QVariant()), DateRange{});
    const QVariantMap request = DateRange::request(range, day("2023-03-01"), day("2024-04-02")).toMap();
    EXPECT_EQ(request.value(QStringLiteral("min")).toDate(), day("2023-03-01"));
    EXPECT_EQ(request.value(QStringLiteral("max")).toDate(), day("2024-04-02"));
    EXPECT_EQ(DateRange::fromVariant(request), range);
}

}  // namespace date_range_test
}  // namespace
