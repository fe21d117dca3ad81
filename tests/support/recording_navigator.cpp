/*
 * Keeps a log of navigation and settles dialogs in two ways: a prepared answer is posted through
 * the event loop, anything else joins a first-in, first-out queue that answerDialog empties by
 * hand.
 */
#include "support/recording_navigator.h"

#include <QMetaObject>

void RecordingNavigator::closeModalRoute()
{
    if (modalRoutes > 0) {
        --modalRoutes;
        ++closedModalRoutes;
    }
}

void RecordingNavigator::replaceRoute(const QString& route)
{
    routes.append(QStringLiteral("replace:") + route);
    current = route;
}

void RecordingNavigator::pushRoute(const QString& route)
{
    routes.append(QStringLiteral("push:") + route);
    current = route;
}

void RecordingNavigator::showDialog(const QString& id, const QVariant& argument, QObject* context, DialogDone done)
{
    dialogs.append({id, argument});
    if (!dialogAnswers.contains(id)) {
        m_waiting.append({context, std::move(done)});
        return;
    }
    if (!context || !done)
        return;
    // The answer is copied now, so later edits to dialogAnswers don't change it. Qt drops the
    // queued call if context is destroyed first.
    QMetaObject::invokeMethod(
        context, [answer = dialogAnswers.value(id), done = std::move(done)] { done(answer); }, Qt::QueuedConnection);
}

bool RecordingNavigator::answerDialog(const QVariant& answer)
{
    if (m_waiting.isEmpty())
        return false;
    // Removed before the callback runs, so a callback that opens another dialog changes the queue
    // without disturbing this entry.
    const Waiting waiting = m_waiting.takeFirst();
    if (waiting.context && waiting.done)
        waiting.done(answer);
    return true;
}
