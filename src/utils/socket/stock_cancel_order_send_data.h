/*
 * Keeps its own copy of the cancel, so the caller's may change or go before the frame is built;
 * the message id arrives only with the frame() call.
 */
#pragma once

#include "utils/socket/i_sendable.h"
#include "utils/socket/stock_cancel_order_info.h"

// A cancel frame (type 13) built from one StockCancelOrderInfo.
class StockCancelOrderSendData final : public ISendable {
public:
    explicit StockCancelOrderSendData(const StockCancelOrderInfo& cancel) : m_cancel(cancel) {}

    QByteArray frame(qint64 msgId) const override;
    bool hasMessageId() const override { return true; }
    QString toString() const override { return QStringLiteral("StockCancelOrderSendData"); }

private:
    StockCancelOrderInfo m_cancel;
};
