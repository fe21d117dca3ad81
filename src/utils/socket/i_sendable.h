#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A send record: something the client writes to the trading socket as one frame.
class ISendable {
public:
    virtual ~ISendable() = default;

    // The whole frame. Records whose body carries a message id draw a fresh one for each call.
    QByteArray parse() const;
    // The whole frame with `msgId` in the body; records without an id ignore it. The socket
    // manager draws the id itself so that it can match the reply that echoes it.
    virtual QByteArray frame(qint64 msgId) const = 0;
    virtual bool hasMessageId() const { return false; }
    // The console form; it never holds the session token.
    virtual QString toString() const = 0;
    // Records that place an order are submits: while one of the same key waits for its reply,
    // another is refused. Empty for the rest.
    virtual QString submitKey() const { return {}; }

    // A message id drawn uniformly from 0 to 9,999,999.
    static qint64 drawMessageId();
    static constexpr qint64 kMessageIdCount = 10'000'000;
};
