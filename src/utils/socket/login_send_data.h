#pragma once

#include "utils/socket/i_sendable.h"

// The login frame: the session's user id and token. The token travels in this frame only.
class LoginSendData final : public ISendable {
public:
    LoginSendData(QString token, qint64 userId) : m_token(std::move(token)), m_userId(userId) {}

    QByteArray frame(qint64 msgId) const override;
    QString toString() const override;

private:
    QString m_token;
    qint64 m_userId = 0;
};
