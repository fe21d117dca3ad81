// The number texts of the history lists: profit with its sign and colour sign, numeric texts of
// the summary that may be no number, and the average price of an order that was never filled.
#include <gtest/gtest.h>

#include "pages/trade/trade_history/history_cells.h"

namespace {
namespace history_cells_test {

TEST(HistoryCells, ProfitTextsAndSigns)
{
    struct Case {
        const char* text;  // as the summary sends it
        const char* shown;
        int sign;
    };
    const Case cases[] = {
        {"1234.5", "+1,234.50", 1}, {"-12", "-12.00", -1}, {"0", "0.00", 0},
        {"null", "--", 0},          {"", "--", 0},         {"0.004", "+0.00", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryCells::profitText(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
        EXPECT_EQ(HistoryCells::profitSign(QString::fromLatin1(c.text)), c.sign) << c.text;
    }
    EXPECT_EQ(HistoryCells::profitText(1234.5), QStringLiteral("+1,234.50"));
    EXPECT_EQ(HistoryCells::profitSign(-0.01), -1);
}

TEST(HistoryCells, SummaryNumbersAndAveragePrice)
{
    EXPECT_EQ(HistoryCells::moneyText(QStringLiteral("12345.678"), 2), QStringLiteral("12,345.68"));
    EXPECT_EQ(HistoryCells::moneyText(QStringLiteral("100"), 0), QStringLiteral("100"));
    EXPECT_EQ(HistoryCells::moneyText(QStringLiteral("null"), 2), QStringLiteral("--"));
    // Without the stock in the universe: 2 decimals for prices, 3 for average prices.
    EXPECT_EQ(HistoryCells::priceText(12.5, QStringLiteral("nowhere")), QStringLiteral("12.50"));
    EXPECT_EQ(HistoryCells::averagePriceText(0, QStringLiteral("nowhere")), QStringLiteral("--"));
    EXPECT_EQ(HistoryCells::averagePriceText(12.3456, QStringLiteral("nowhere")), QStringLiteral("12.346"));
}

}  // namespace history_cells_test
}  // namespace
