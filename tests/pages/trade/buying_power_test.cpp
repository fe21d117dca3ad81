// The figures of the limit-order forms: buying power, margin, estimated amount, sellable and
// quick quantities.
#include <gtest/gtest.h>

#include "pages/trade/trade_new/manager/buying_power.h"

namespace {
namespace buying_power_test {

// Each test takes its own copy and overrides what it varies. One hand and the least order are both
// 100, so a quantity that is rounded down to whole hands and still isn't zero also meets the least
// order.
MinChangeModel hkRules()
{
    MinChangeModel rules;
    rules.currency = QStringLiteral("HKD");
    rules.rate = 0.5;
    rules.handsNum = 100;
    rules.minValue = 100;
    rules.maxValue = 1000000;
    return rules;
}

TEST(BuyingPowerTest, CanBuyCountFollowsThePriceInTheField)
{
    struct Case {
        const char* name;
        double cash;
        double ratio;
        const char* price;
        int digits;
        double rate;
        qint64 maxValue;
        qint64 expected;
    };
    // Expected counts are cash / (ratio × price × rate), brought down to whole hands: 10000 / (0.5
    // × 10.00) is 2000, 10000 / 7.00 is 1428 and so 1400, and 10000 / (10.000 × 7.8) is 128 and so
    // 100. A result of 90 is under the least order and gives 0.
    const Case cases[] = {
        {"10.00 with half margin", 10000, 0.5, "10.00", 2, 1, 1000000, 2000},
        {"20.00 halves it", 10000, 0.5, "20.00", 2, 1, 1000000, 1000},
        {"no ratio counts as 1", 10000, 0, "10.00", 2, 1, 1000000, 1000},
        {"down to whole hands", 10000, 1, "7.00", 2, 1, 1000000, 1400},
        {"USD at 7.8 per HKD", 10000, 1, "10.000", 3, 7.8, 1000000, 100},
        {"below the least order gives 0", 900, 1, "10.00", 2, 1, 1000000, 0},
        {"above the most gives the most", 1e9, 1, "1.00", 2, 1, 5000, 5000},
        {"empty price", 10000, 0.5, "", 2, 1, 1000000, 0},
        {"price rounding to 0", 10000, 0.5, "0.001", 2, 1, 1000000, 0},
        {"no cash", 0, 0.5, "10.00", 2, 1, 1000000, 0},
        {"not a number", 10000, 0.5, "abc", 2, 1, 1000000, 0},
    };
    for (const Case& c : cases) {
        MinChangeModel rules = hkRules();
        // Two different rates meet here: rules.rate is the margin ratio as a fraction, while
        // c.rate, passed last, is the currency rate.
        rules.rate = c.ratio;
        rules.maxValue = c.maxValue;
        EXPECT_EQ(BuyingPower::canBuyCount(c.cash, rules, QString::fromLatin1(c.price), c.digits, c.rate), c.expected)
            << c.name;
    }
}

TEST(BuyingPowerTest, MarginOfTheTypedOrder)
{
    // 100 shares at 10.00 with a 50 % ratio tie up 500.00 HKD; at 20.00, 1,000.00.
    EXPECT_DOUBLE_EQ(BuyingPower::marginMoney(QStringLiteral("100"), QStringLiteral("10.00"), 1, 50, 2), 500.0);
    EXPECT_DOUBLE_EQ(BuyingPower::marginMoney(QStringLiteral("100"), QStringLiteral("20.00"), 1, 50, 2), 1000.0);
    // The third decimal of the price must survive: 1,000 × 1.005 is 1005, while a price first
    // rounded to cents would give 1000 or 1010.
    EXPECT_DOUBLE_EQ(BuyingPower::marginMoney(QStringLiteral("1,000"), QStringLiteral("1.005"), 1, 100, 2), 1005.0);
    EXPECT_DOUBLE_EQ(BuyingPower::marginMoney(QString(), QStringLiteral("10.00"), 1, 50, 2), 0.0);
    EXPECT_DOUBLE_EQ(BuyingPower::marginMoney(QStringLiteral("100"), QString(), 1, 50, 2), 0.0);
}

TEST(BuyingPowerTest, QuickButtonsTakeAPartInWholeHands)
{
    // Of a buying power of 2,000: all, a half, a third (666 brought down to 600), a quarter.
    const qint64 expected[] = {2000, 1000, 600, 500};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BuyingPower::quickQuantity(2000, i, 100), expected[i]) << i;
    // With no buying power there is no lift to one hand, unlike the case below, where a quarter of
    // 150 is 37 and becomes 100.
    EXPECT_EQ(BuyingPower::quickQuantity(0, 0, 100), 0);
    // Something below one hand still offers one hand, as the quantity helper does.
    EXPECT_EQ(BuyingPower::quickQuantity(150, 3, 100), 100);
}

TEST(BuyingPowerTest, SellableAndStartingQuantity)
{
    EXPECT_EQ(BuyingPower::sellableCount(500, 0), 500);
    // A negative first figure isn't netted against the second: the answer is 1000, not 800.
    EXPECT_EQ(BuyingPower::sellableCount(-200, 1000), 1000);
    EXPECT_EQ(BuyingPower::sellableCount(0, 0), 0);

    MinChangeModel rules = hkRules();
    // Lowered so that 5000 lies above the most, while 500 lies between the least and the most.
    rules.maxValue = 1000;
    EXPECT_EQ(BuyingPower::startingSellQuantity(50, rules), 50);      // all there is, below the least
    EXPECT_EQ(BuyingPower::startingSellQuantity(5000, rules), 1000);  // the most
    EXPECT_EQ(BuyingPower::startingSellQuantity(500, rules), 100);    // the least
}

TEST(BuyingPowerTest, EstimatedAmountIsNotRounded)
{
    EXPECT_DOUBLE_EQ(BuyingPower::estimateAmount(QStringLiteral("10.000"), QStringLiteral("1,000"), 7.8), 78000.0);
    // Rounding to two decimals would turn 0.999 into 1.00 and fail here.
    EXPECT_DOUBLE_EQ(BuyingPower::estimateAmount(QStringLiteral("0.333"), QStringLiteral("3"), 1), 0.999);
    EXPECT_DOUBLE_EQ(BuyingPower::estimateAmount(QString(), QStringLiteral("100"), 1), 0.0);
}

}  // namespace buying_power_test
}  // namespace
