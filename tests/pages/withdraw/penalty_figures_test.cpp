// The five figures of the penalty previews, worked out on exact decimals from the balance as shown;
// the rows shown add up: applied = penalty + actual, current = applied + remaining.
#include <gtest/gtest.h>

#include <array>

#include "pages/withdraw/penalty_figures.h"
#include "pages/withdraw/trade_with_drop_logic.h"

namespace {
namespace penalty_figures_test {

struct Case {
    double current;
    const char* amount;
    double interest;
    std::array<const char*, 5> rows;  // current, applied, penalty, actual, remaining
};

TEST(PenaltyFigures, RowsOfTheQuoteAndTheAmount)
{
    const Case cases[] = {
        {10000.00, "1000.00", 0.05, {"10,000.00", "1,000.00", "50.00", "950.00", "9,000.00"}},
        // The whole balance leaves nothing; separators in the amount are ignored.
        {1256380.5, "1,256,380.50", 0.0025, {"1,256,380.50", "1,256,380.50", "3,140.95", "1,253,239.55", "0.00"}},
        // 0.0025 × 1.01 = 0.002525: a cent's fraction rounds down, an exact half rounds away from zero.
        {100, "1.01", 0.0025, {"100.00", "1.01", "0.00", "1.01", "98.99"}},
        // A half-cent penalty: 0.005 is taken as 0.01, so 1.99 is paid out (not 1.995 rounded up
        // to 2.00, which with the penalty would make 2.01 of an amount of 2.00).
        {100, "2", 0.0025, {"100.00", "2.00", "0.01", "1.99", "98.00"}},
        {20000, "1,000.10", 0.05, {"20,000.00", "1,000.10", "50.01", "950.09", "18,999.90"}},
        // Binary doubles would make 0.1 × 0.7 = 0.06999…; exact, it is 0.07.
        {0.7, "0.7", 0.1, {"0.70", "0.70", "0.07", "0.63", "0.00"}},
        // The balance reads as the withdrawal dialog shows it: the server's 1.005, stored just
        // below the half, is 1.00 on both screens, and the whole of it leaves nothing.
        {1.005, "0.005", 1, {"1.00", "0.01", "0.01", "0.00", "0.99"}},
        {1.005, "1.00", 0.05, {"1.00", "1.00", "0.05", "0.95", "0.00"}},
        // A negative rate (the server may send one) adds to what is paid out.
        {500, "100", -0.01, {"500.00", "100.00", "-1.00", "101.00", "400.00"}},
        // More than the balance leaves a negative remainder.
        {50, "60", 0, {"50.00", "60.00", "0.00", "60.00", "-10.00"}},
        // No number and amounts beyond exact reach read "--", never a made-up figure.
        {100, ".", 0.05, {"100.00", "--", "--", "--", "--"}},
        {100, "99999999999999999999999999999999999999999", 0.05, {"100.00", "--", "--", "--", "--"}},
    };
    for (const Case& c : cases) {
        const auto rows = PenaltyFigures::of(c.current, QString::fromLatin1(c.amount), c.interest);
        for (int i = 0; i < PenaltyFigures::RowCount; ++i)
            EXPECT_EQ(rows[i], QString::fromLatin1(c.rows[i])) << c.amount << " row " << i;
    }
}

TEST(PenaltyFigures, CardPopUpAndTail)
{
    EXPECT_EQ(TradeWithDropLogic::cardPopHeight(0), 0);
    EXPECT_EQ(TradeWithDropLogic::cardPopHeight(6), 180);
    EXPECT_EQ(TradeWithDropLogic::cardPopHeight(7), 180);
    EXPECT_EQ(TradeWithDropLogic::cardTail(QStringLiteral("6217 **** 5678")), QStringLiteral("5678"));
    EXPECT_EQ(TradeWithDropLogic::cardTail(QStringLiteral("12345")), QStringLiteral("2345"));
    EXPECT_EQ(TradeWithDropLogic::cardTail(QStringLiteral("1234")), QString());
}

}  // namespace penalty_figures_test
}  // namespace
