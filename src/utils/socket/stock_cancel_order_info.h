#pragma once

#include <QtGlobal>

// One cancel of an open order, as the order list describes it.
struct StockCancelOrderInfo {
    qint64 userId = 0;
    qint64 orderId = 0;  // the order row's orderNo
    int cancelType = 2;  // not sent: the frame always carries 2
    int tradeMode = 1;   // not sent: the frame always carries 1
};
