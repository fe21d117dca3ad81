#include "services/api/reply_sequence.h"

quint64 ReplySequence::next(const QString& target)
{
    return ++m_latest[target];
}

bool ReplySequence::isCurrent(const QString& target, quint64 ticket) const
{
    return m_latest.value(target, 0) == ticket;
}
