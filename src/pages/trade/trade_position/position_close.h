#pragma once

#include <optional>

#include <QtGlobal>

#include "utils/socket/stock_socket_order_info.h"

class OrderResp;
struct MinChangeModel;
struct SocketReply;
struct StockPositionInfo;

// The limit order that closes one position: the available quantity in whole hands and a price
// 1 % under the current one, on the price-step grid for Hong Kong stocks. A short position is
// bought back at that same price.
class PositionClose final {
public:
    // The absolute available quantity, cut down to whole hands once it reaches the minimum
    // quantity; below the minimum, or on the STAR board (stockType 5), all of it.
    static qint64 quantity(qint64 availableCount, const MinChangeModel& rules);
    // 99 % of `currentPrice`: whole price steps not above it for Hong Kong (type 1), then 2
    // decimals for the mainland (type 3) and 3 for the rest. Nothing when the rules' price bands
    // cannot be read.
    static std::optional<double> price(double currentPrice, qint64 type, const MinChangeModel& rules);
    // The order record of `position`; nothing when its price cannot be worked out. A quantity of
    // 0 is returned as it is: the callers decide what that means.
    static std::optional<StockSocketOrderInfo> order(const StockPositionInfo& position, const MinChangeModel& rules,
                                                     qint64 userId);
    // The OrderResp of an answered reply frame; nothing for any other outcome or a body that is
    // not one.
    static std::optional<OrderResp> replyOf(const SocketReply& reply);
};
