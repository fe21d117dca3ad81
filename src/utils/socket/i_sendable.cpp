/*
 * Builds a record's frame, drawing a random id only when its body carries one.
 */
#include "utils/socket/i_sendable.h"

#include <QRandomGenerator>

QByteArray ISendable::parse() const
{
    return frame(hasMessageId() ? drawMessageId() : 0);
}

qint64 ISendable::drawMessageId()
{
    return static_cast<qint64>(QRandomGenerator::global()->bounded(static_cast<quint32>(kMessageIdCount)));
}
