// The order that closes a position, and the texts and colours of the positions list: whole hands,
// prices on the stock's price steps with the decimals of its market, and the reply frame.
#include <gtest/gtest.h>

#include <QByteArray>

#include "pages/trade/trade_position/position_cells.h"
#include "pages/trade/trade_position/position_close.h"
#include "pages/trade/trade_position/position_colors.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/trade_record_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/socket_reply.h"

namespace {
namespace position_close_test {

// Hong Kong's price steps: 0.001 up to 0.25, 0.005 to 0.5, 0.01 to 10, 0.02 to 20, 0.05 to 100,
// 0.1 to 200 and so on.
const QString kHongKongBands = QStringLiteral(
    "0.01,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05;100,200,0.1;200,500,0.2;500,1000,0.5");
const QString kFlatBands = QStringLiteral("0,100000,0.01");

MinChangeModel rulesOf(const QString& bands, qint64 hands = 100, qint64 minimum = 100, qint64 stockType = 1)
{
    MinChangeModel rules;
    rules.minUnitStr = bands;
    rules.handsNum = hands;
    rules.minValue = minimum;
    rules.stockType = stockType;
    return rules;
}

TEST(PositionClose, PriceIsNinetyNinePercentOnTheStepsAndTheShownDecimals)
{
    const struct {
        double current;
        int decimals;
        QString bands;
        double expected;
    } cases[] = {
        // 10.00 × 0.99 is 9.8999… in binary: whole ticks must still give 9.90, not 9.89.
        {10.00, 3, kHongKongBands, 9.9},
        // The tick is that of the current price (0.05 from 20 on), not of the close price.
        {25.00, 3, kHongKongBands, 24.75},
        {23.47, 3, kHongKongBands, 23.2},
        {20.00, 3, kHongKongBands, 19.8},
        {101.0, 3, kHongKongBands, 99.9},
        {0.30, 3, kHongKongBands, 0.295},
        {0.123, 3, kHongKongBands, 0.121},
        // Bands that give nothing fall back to 0.01.
        {10.00, 3, QString(), 9.9},
        // The mainland shows 2 decimals: 12.22155 goes out as 12.22, 9.999 as 9.99 (never above 99 %).
        {12.345, 2, kFlatBands, 12.22},
        {10.005, 2, kFlatBands, 9.9},
        {10.10, 2, kFlatBands, 9.99},
        // A US stock steps by 0.001 but shows 2 decimals: 869.91 × 0.99 = 861.2109 goes out as
        // 861.21, the price its orders list shows.
        {869.91, 2, QStringLiteral("0,100000,0.001"), 861.21},
        {100.0, 2, kFlatBands, 99.0},
        {12.3456, 2, kFlatBands, 12.22},
        // A step coarser than the decimals wins: 0.05 steps shown with 3 decimals.
        {23.47, 3, QStringLiteral("0,100000,0.05"), 23.2},
    };
    for (const auto& c : cases) {
        const std::optional<double> price = PositionClose::price(c.current, c.decimals, rulesOf(c.bands));
        ASSERT_TRUE(price.has_value()) << c.current;
        EXPECT_EQ(MinChangeModel::toMicros(*price), MinChangeModel::toMicros(c.expected))
            << c.current << " with " << c.decimals << " decimals gave " << *price;
        if (!c.bands.isEmpty()) {
            EXPECT_TRUE(MinChangeModel::isOnStep(*price, *MinChangeModel::getMinChangeResult(c.current, c.bands)))
                << c.current;
        }
    }
    // Bands that cannot be read give no price at all.
    EXPECT_FALSE(PositionClose::price(10.0, 3, rulesOf(QStringLiteral("0,x,0.01"))).has_value());
}

TEST(PositionClose, QuantityIsWholeHandsFromTheMinimumOn)
{
    const struct {
        qint64 available;
        qint64 hands;
        qint64 minimum;
        qint64 stockType;
        qint64 expected;
    } cases[] = {
        {1250, 100, 100, 1, 1200},
        {1200, 100, 100, 1, 1200},
        // Below the minimum the whole available quantity goes.
        {50, 100, 100, 1, 50},
        // A short position counts by its absolute size.
        {-300, 100, 100, 1, 300},
        {-350, 100, 100, 1, 300},
        {150, 500, 100, 1, 0},
        // The STAR board closes odd quantities as they are.
        {250, 200, 200, 5, 250},
        {0, 100, 100, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionClose::quantity(c.available, rulesOf(kFlatBands, c.hands, c.minimum, c.stockType)), c.expected)
            << c.available << " in hands of " << c.hands;
}

TEST(PositionClose, OrderSellsLongAndBuysBackShortAtTheSamePrice)
{
    StockPositionInfo p;
    p.stockId = 7001;
    p.type = 1;
    p.currentPrice = 10.0;
    p.availableCount = 1250;
    p.openType = 1;
    const MinChangeModel rules = rulesOf(kHongKongBands);

    std::optional<StockSocketOrderInfo> order = PositionClose::order(p, rules, 42);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->stockId, 7001);
    EXPECT_EQ(order->orderQty, 1200);
    EXPECT_EQ(MinChangeModel::toMicros(order->orderPrice), MinChangeModel::toMicros(9.9));
    EXPECT_EQ(order->orderDirection, StockSocketOrderInfo::kSell);
    EXPECT_EQ(order->orderType, StockSocketOrderInfo::kOrderTypeClose);
    EXPECT_EQ(order->unitId, 42);
    EXPECT_EQ(order->operatorNo, 42);

    // A short one is bought back, still 1 % under the current price.
    p.openType = 2;
    p.availableCount = -300;
    order = PositionClose::order(p, rules, 42);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->orderDirection, StockSocketOrderInfo::kBuy);
    EXPECT_EQ(order->orderQty, 300);
    EXPECT_EQ(MinChangeModel::toMicros(order->orderPrice), MinChangeModel::toMicros(9.9));
}

TEST(PositionClose, ReplyIsReadOnlyFromAnAnsweredFrame)
{
    OrderResp resp;
    resp.set_errorcode(1001);
    resp.set_errormsg("证券代码不存在");
    const std::string body = resp.SerializeAsString();
    const QByteArray frame = ByteUtils::frame(12, 0, QByteArray(body.data(), int(body.size())));

    const std::optional<OrderResp> read = PositionClose::replyOf({SocketReplyKind::Answered, frame});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->errorcode(), 1001);
    EXPECT_EQ(read->errormsg(), "证券代码不存在");
    // A rejected frame, one cut inside its header and a body that is no OrderResp read as nothing.
    EXPECT_FALSE(PositionClose::replyOf({SocketReplyKind::Rejected, frame}).has_value());
    EXPECT_FALSE(PositionClose::replyOf({SocketReplyKind::Answered, frame.left(10)}).has_value());
    EXPECT_FALSE(PositionClose::replyOf({SocketReplyKind::TimedOut, QByteArray()}).has_value());
    EXPECT_FALSE(
        PositionClose::replyOf({SocketReplyKind::Answered, frame.left(16) + QByteArray("\xff\xff\xff", 3)}).has_value());
}

TEST(PositionCells, ProfitTextsAndColours)
{
    const struct {
        double value;
        const char* text;
        ColorRef color;
    } cases[] = {
        {0, "0.00", PositionColors::text()},
        {1234.5, "+1,234.50", ColorRef::fixed(0xFFFB5B51)},
        {-12, "-12.00", ColorRef::fixed(0xFF27BB81)},
        {0.004, "+0.00", ColorRef::fixed(0xFFFB5B51)},
        {-1234567.891, "-1,234,567.89", ColorRef::fixed(0xFF27BB81)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionCells::profit(c.value), QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(PositionColors::ofProfit(c.value), c.color) << c.value;
    }
    StockPositionInfo p;
    p.marginRate = 0.3;
    p.innerCode = QStringLiteral("not_in_universe");
    p.avgPrice = 9.8765;
    p.currentPrice = 10.0;
    EXPECT_EQ(PositionCells::marginRate(p), QStringLiteral("30.00%"));
    // A code the universe lacks has 2 decimals; the average price one more.
    EXPECT_EQ(PositionCells::avgPrice(p), QStringLiteral("9.877"));
    EXPECT_EQ(PositionCells::currentPrice(p), QStringLiteral("10.00"));
    EXPECT_EQ(PositionCells::percent(-3.456), QStringLiteral("-3.46%"));
    EXPECT_EQ(PositionCells::count(1234567), QStringLiteral("1,234,567"));
}

}  // namespace position_close_test
}  // namespace
