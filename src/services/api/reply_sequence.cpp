#include "services/api/reply_sequence.h"

QString ReplySequence::keyOf(const QObject* context, const QString& name)
{
    return QString::number(reinterpret_cast<quintptr>(context), 16) + QLatin1Char('/') + name;
}

ReplySequence::Ticket ReplySequence::begin(const QObject* context, const QString& name)
{
    Target& target = m_targets[keyOf(context, name)];
    target.newest = ++m_counter;
    ++target.inFlight;
    return target.newest;
}

bool ReplySequence::finish(const QObject* context, const QString& name, Ticket ticket)
{
    const auto it = m_targets.find(keyOf(context, name));
    if (it == m_targets.end())
        return false;
    const bool newest = it->newest == ticket;
    if (--it->inFlight <= 0)
        m_targets.erase(it);
    return newest;
}

int ReplySequence::pending() const
{
    int count = 0;
    for (const Target& t : m_targets)
        count += t.inFlight;
    return count;
}
