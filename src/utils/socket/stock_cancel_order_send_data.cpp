/*
 * Fills a CancelReq from the stored cancel and packs it as an ST_OP_CANCEL frame; the one userId
 * serves as unit, operator and user id alike.
 */
#include "utils/socket/stock_cancel_order_send_data.h"

#include "services/protobuf/trade_msg.pb.h"

#include "utils/socket/byte_utils.h"

QByteArray StockCancelOrderSendData::frame(qint64 msgId) const
{
    CancelReq request;
    request.set_msgid(msgId);
    request.set_unitid(m_cancel.userId);
    request.set_orderid(m_cancel.orderId);
    request.set_operatorno(m_cancel.userId);
    request.set_canceltype(2);
    request.set_trademode(1);
    request.set_userid(m_cancel.userId);
    return ByteUtils::packageData(ST_OP_CANCEL, &request);
}
