#include "pages/trade/trade_position/position_close.h"

#include <cstdlib>

#include "common/app_tool.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/trade_record_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/socket/socket_reply.h"

namespace {
// The trading server's reply frame: a 16-byte header before the OrderResp.
constexpr int kReplyHeader = 16;
constexpr qint64 kStarBoard = 5;
constexpr qint64 kHongKong = 1;
constexpr qint64 kMainland = 3;
constexpr double kCloseFactor = 0.99;
}  // namespace

qint64 PositionClose::quantity(qint64 availableCount, const MinChangeModel& rules)
{
    qint64 q = std::llabs(availableCount);
    // The rules reader never hands out a unit below 1.
    if (q >= rules.minValue && rules.stockType != kStarBoard && rules.handsNum > 0)
        q -= q % rules.handsNum;
    return q;
}

std::optional<double> PositionClose::price(double currentPrice, qint64 type, const MinChangeModel& rules)
{
    const std::optional<double> tick = MinChangeModel::getMinChangeResult(currentPrice, rules.minUnitStr);
    if (!tick)
        return std::nullopt;
    double price = currentPrice * kCloseFactor;
    // Counted in whole millionths, so 10.00 × 0.99 (9.8999… in binary) stays on 9.90.
    if (type == kHongKong)
        price = MinChangeModel::floorToStep(price, *tick);
    return AppTool::doubleToDouble(price, type == kMainland ? 2 : 3);
}

std::optional<StockSocketOrderInfo> PositionClose::order(const StockPositionInfo& position,
                                                        const MinChangeModel& rules, qint64 userId)
{
    const std::optional<double> closePrice = price(position.currentPrice, position.type, rules);
    if (!closePrice)
        return std::nullopt;
    StockSocketOrderInfo order;
    order.stockId = position.stockId;
    order.orderQty = static_cast<int>(quantity(position.availableCount, rules));
    order.orderPrice = *closePrice;
    order.unitId = userId;
    order.operatorNo = userId;
    order.orderDirection = StockSocketOrderInfo::closingDirection(static_cast<int>(position.openType));
    order.orderType = StockSocketOrderInfo::kOrderTypeClose;
    return order;
}

std::optional<OrderResp> PositionClose::replyOf(const SocketReply& reply)
{
    if (reply.kind != SocketReplyKind::Answered || reply.frame.size() < kReplyHeader)
        return std::nullopt;
    OrderResp resp;
    if (!resp.ParseFromArray(reply.frame.constData() + kReplyHeader, int(reply.frame.size() - kReplyHeader)))
        return std::nullopt;
    return resp;
}
