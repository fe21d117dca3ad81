#pragma once

#include "utils/socket/i_sendable.h"

// The heartbeat: a frame of type 153 without a body.
class PulseData final : public ISendable {
public:
    QByteArray frame(qint64 msgId) const override;
    QString toString() const override { return QStringLiteral("PulseData"); }
};
