#pragma once

#include <limits>

#include <QtGlobal>

// One order as the order screens describe it before it goes out over the trading socket.
struct StockSocketOrderInfo {
    qint64 stockId = 0;
    int orderQty = 0;
    double orderPrice = 0;
    qint64 unitId = 0;       // the user id
    int orderDirection = 1;  // 1 buy, 2 sell
    qint64 operatorNo = 0;   // the user id
    int priceType = 2;       // not sent: the frame always carries 2
    int orderType = 5;       // 5 from the order forms, 9 when closing positions

    static constexpr int kBuy = 1;
    static constexpr int kSell = 2;
    static constexpr int kOrderTypeForm = 5;
    static constexpr int kOrderTypeClose = 9;
    // The frame carries the quantity as a 32-bit number: a larger one cannot be sent as it is.
    static constexpr qint64 kMaxOrderQty = std::numeric_limits<int>::max();
    static constexpr bool carriesQuantity(qint64 quantity) { return quantity >= 0 && quantity <= kMaxOrderQty; }

    // The direction that closes a position: a long one (openType 1) is sold, a short one bought
    // back. Closing one position and closing all use this alike.
    static constexpr int closingDirection(int openType) { return openType == 1 ? kSell : kBuy; }
};
