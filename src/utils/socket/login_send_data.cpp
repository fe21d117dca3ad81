/*
 * Encodes the login as a ConnRequest; the message id is ignored.
 */
#include "utils/socket/login_send_data.h"

#include "services/protobuf/trade_msg.pb.h"

#include "utils/socket/byte_utils.h"

QByteArray LoginSendData::frame(qint64) const
{
    ConnRequest request;
    request.set_clientid(m_userId);
    request.set_mode(1);
    request.set_token(m_token.toStdString());
    return ByteUtils::packageData(SYS_OP_INIT, &request);
}

QString LoginSendData::toString() const
{
    // The socket manager prints this text to the console, so the token stays out.
    return QStringLiteral("LoginSendData{userId: %1}").arg(m_userId);
}
