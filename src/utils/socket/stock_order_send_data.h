#pragma once

#include "utils/socket/i_sendable.h"
#include "utils/socket/stock_socket_order_info.h"

// An order frame (type 12) built from one StockSocketOrderInfo.
class StockOrderSendData final : public ISendable {
public:
    explicit StockOrderSendData(const StockSocketOrderInfo& order) : m_order(order) {}

    QByteArray frame(qint64 msgId) const override;
    bool hasMessageId() const override { return true; }
    QString toString() const override { return QStringLiteral("StockOrderSendData"); }
    // One order of a stock and side at a time.
    QString submitKey() const override;
    const StockSocketOrderInfo& order() const { return m_order; }

private:
    StockSocketOrderInfo m_order;
};
