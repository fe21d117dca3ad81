#pragma once

#include <functional>
#include <utility>

#include <QHash>
#include <QJsonValue>
#include <QString>

class QObject;

// Newest-request-wins for overlapping loads of one target. Replies come back in any order, so
// an older reply could otherwise overwrite what a newer one delivered (a position reload after a
// push racing a refresh, a chart switched from one stock to another). Each load takes a ticket
// of its target; a reply whose ticket is no longer the newest of the target is dropped.
//
// A target is the asking object (a screen's controller) plus a name (the endpoint, and what the
// load is of, such as the order kind), so two screens loading the same endpoint never drop each
// other's replies. Calls without a context share one target per name.
class ReplySequence final {
public:
    using Ticket = quint64;

    // Starts a load of the target and returns its ticket; every earlier ticket goes stale.
    Ticket begin(const QObject* context, const QString& name);
    // Ends the load of `ticket` (its reply arrived): true when it is still the newest of its
    // target, false when a newer load was started after it.
    bool finish(const QObject* context, const QString& name, Ticket ticket);
    // Loads begun and not yet finished, of all targets.
    int pending() const;

    // Wraps a reply callback: it runs only when its load is still the newest of the target.
    template <class... Args>
    std::function<void(Args...)> latestOnly(const QObject* context, const QString& name,
                                            std::function<void(Args...)> callback)
    {
        const Ticket ticket = begin(context, name);
        return [this, context, name, ticket, callback = std::move(callback)](Args... args) {
            if (finish(context, name, ticket) && callback)
                callback(std::forward<Args>(args)...);
        };
    }

private:
    struct Target {
        Ticket newest = 0;
        int inFlight = 0;
    };
    static QString keyOf(const QObject* context, const QString& name);

    // Entries live while a load of theirs is in flight, so the table stays as small as the
    // number of targets with a reply outstanding.
    QHash<QString, Target> m_targets;
    Ticket m_counter = 0;
};
