#pragma once

#include <QHash>
#include <QString>

// Tickets per target (a screen's list, an endpoint of one caller): a reply is taken only while
// its ticket is the newest of its target, so the reply of an older request that lands after a
// newer one was sent is dropped instead of replacing what the newer one asked for.
class ReplySequence final {
public:
    quint64 next(const QString& target);
    bool isCurrent(const QString& target, quint64 ticket) const;

private:
    QHash<QString, quint64> m_latest;
};
