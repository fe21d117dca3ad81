#pragma once

#include <optional>

#include <QtGlobal>

#include "pages/trade/trade_new/manager/trade_notice.h"
#include "utils/socket/stock_socket_order_info.h"

class OrderResp;
struct MinChangeModel;
struct SocketReply;
struct StockPositionInfo;

// The limit order that closes one position: the available quantity in whole hands and a price
// 1 % under the current one, on the stock's price steps and with the decimals its prices are
// shown with. A short position is bought back at that same price.
class PositionClose final {
public:
    // The absolute available quantity, cut down to whole hands once it reaches the minimum
    // quantity; below the minimum, or on the STAR board (stockType 5), all of it.
    static qint64 quantity(qint64 availableCount, const MinChangeModel& rules);
    // 99 % of `currentPrice` cut down to whole price steps (the step of the current price) and
    // to `decimals` decimals (those of the stock's prices, `getFixed`). Nothing when the rules'
    // price bands cannot be read, or when there is no price above 0 (before or after the cut).
    static std::optional<double> price(double currentPrice, int decimals, const MinChangeModel& rules);
    // Why `position` cannot be closed with `rules`, or nothing when it can: nothing available
    // ("可平数量为0"), no current price above 0 to take 99 % of ("现价无效": a position read
    // without a price, or a quote before the first trade), or a quantity the order record cannot
    // carry. Unreadable price bands are the rules' fault and left to `order`.
    static std::optional<TradeNotice> refusal(const StockPositionInfo& position, const MinChangeModel& rules);
    // The order record of `position`; nothing when its price cannot be worked out or it is
    // refused as above, so no record ever carries a price or a quantity other than the close's.
    static std::optional<StockSocketOrderInfo> order(const StockPositionInfo& position, const MinChangeModel& rules,
                                                     qint64 userId);
    // The OrderResp of an answered reply frame; nothing for any other outcome or a body that is
    // not one.
    static std::optional<OrderResp> replyOf(const SocketReply& reply);
};
