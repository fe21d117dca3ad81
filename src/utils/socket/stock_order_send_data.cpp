/*
 * Turns one stored order into an OrderReq frame under the message id passed in.
 */
#include "utils/socket/stock_order_send_data.h"

#include "services/protobuf/trade_msg.pb.h"

#include "utils/socket/byte_utils.h"

QString StockOrderSendData::submitKey() const
{
    // Quantity and price stay out of the key: buying stock 7 gives "order 7 1" at whatever price,
    // selling it "order 7 2".
    return QStringLiteral("order %1 %2").arg(m_order.stockId).arg(m_order.orderDirection);
}

QByteArray StockOrderSendData::frame(qint64 msgId) const
{
    OrderReq request;
    request.set_msgid(msgId);
    request.set_unitid(m_order.unitId);
    request.set_stockid(m_order.stockId);
    request.set_orderdirection(m_order.orderDirection);
    request.set_orderqty(m_order.orderQty);
    request.set_pricetype(2);
    request.set_orderprice(m_order.orderPrice);
    request.set_operatorno(m_order.operatorNo);
    request.set_ordertype(m_order.orderType);
    request.set_trademode(1);
    // unitId fills both ids here, while operatorNo is read separately above, so both must be set.
    request.set_userid(m_order.unitId);
    return ByteUtils::packageData(ST_OP_ORDER, &request);
}
