#include "pages/trade/trade_position/position_close.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/get_fixed.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/trade_record_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/socket/socket_reply.h"

namespace {
namespace position_close {
// The trading server's reply frame: a 16-byte header before the OrderResp.
constexpr int kReplyHeader = 16;
constexpr qint64 kStarBoard = 5;
constexpr double kCloseFactor = 0.99;

// A price an order can go out at: a number above 0 (a position read without a price holds 0).
bool hasPrice(double price)
{
    return std::isfinite(price) && price > 0;
}
}  // namespace position_close
}  // namespace

qint64 PositionClose::quantity(qint64 availableCount, const MinChangeModel& rules)
{
    // A short position's count is negative; the most negative one has no positive twin.
    qint64 q = availableCount == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                                      : std::llabs(availableCount);
    // The rules reader never hands out a unit below 1.
    if (q >= rules.minValue && rules.stockType != position_close::kStarBoard && rules.handsNum > 0)
        q -= q % rules.handsNum;
    return q;
}

std::optional<double> PositionClose::price(double currentPrice, int decimals, const MinChangeModel& rules)
{
    if (!position_close::hasPrice(currentPrice))
        return std::nullopt;
    const std::optional<double> tick = MinChangeModel::getMinChangeResult(currentPrice, rules.minUnitStr);
    if (!tick)
        return std::nullopt;
    // Counted in whole millionths, so 10.00 × 0.99 (9.8999… in binary) stays on 9.90. A step
    // finer than the decimals the screens show (0.001 on a US stock shown with 2) would send a
    // price the orders list shows other than it went out: the price is cut to both.
    double price = MinChangeModel::floorToStep(currentPrice * position_close::kCloseFactor, *tick);
    price = MinChangeModel::floorToStep(price, std::pow(10.0, -std::clamp(decimals, 0, 6)));
    // A price under one step (or under the last decimal) would go out as 0.
    if (!position_close::hasPrice(price))
        return std::nullopt;
    return price;
}

std::optional<TradeNotice> PositionClose::refusal(const StockPositionInfo& position, const MinChangeModel& rules)
{
    const qint64 q = quantity(position.availableCount, rules);
    if (q == 0)
        return TradeNotice{QStringLiteral("可平数量为0"), {}};
    if (!position_close::hasPrice(position.currentPrice))
        return TradeNotice{QStringLiteral("现价无效"), {}};
    if (!StockSocketOrderInfo::carriesQuantity(q))
        return TradeNotice{QStringLiteral("最高委托x股"), {QString::number(StockSocketOrderInfo::kMaxOrderQty)}};
    // A price whose 99 % falls under one step closes at no price either.
    if (MinChangeModel::getMinChangeResult(position.currentPrice, rules.minUnitStr)
        && !price(position.currentPrice, getFixed(position.innerCode), rules))
        return TradeNotice{QStringLiteral("现价无效"), {}};
    return std::nullopt;
}

std::optional<StockSocketOrderInfo> PositionClose::order(const StockPositionInfo& position,
                                                        const MinChangeModel& rules, qint64 userId)
{
    const std::optional<double> closePrice = price(position.currentPrice, getFixed(position.innerCode), rules);
    const qint64 q = quantity(position.availableCount, rules);
    if (!closePrice || !StockSocketOrderInfo::carriesQuantity(q))
        return std::nullopt;
    StockSocketOrderInfo order;
    order.stockId = position.stockId;
    order.orderQty = static_cast<int>(q);
    order.orderPrice = *closePrice;
    order.unitId = userId;
    order.operatorNo = userId;
    order.orderDirection = StockSocketOrderInfo::closingDirection(static_cast<int>(position.openType));
    order.orderType = StockSocketOrderInfo::kOrderTypeClose;
    return order;
}

std::optional<OrderResp> PositionClose::replyOf(const SocketReply& reply)
{
    if (reply.kind != SocketReplyKind::Answered || reply.frame.size() < position_close::kReplyHeader)
        return std::nullopt;
    OrderResp resp;
    if (!resp.ParseFromArray(reply.frame.constData() + position_close::kReplyHeader, int(reply.frame.size() - position_close::kReplyHeader)))
        return std::nullopt;
    return resp;
}
