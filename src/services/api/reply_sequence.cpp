/*
 * Counts tickets per target from 1; a target never asked for matches no ticket.
 */
#include "services/api/reply_sequence.h"

quint64 ReplySequence::next(const QString& target)
{
    return ++m_latest[target];
}

bool ReplySequence::isCurrent(const QString& target, quint64 ticket) const
{
    const auto it = m_latest.constFind(target);
    return it != m_latest.constEnd() && *it == ticket;
}
