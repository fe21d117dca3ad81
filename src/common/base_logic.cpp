#include "common/base_logic.h"

#include <QMetaObject>

BaseLogic::BaseLogic(QObject* parent) : QObject(parent) {}

BaseLogic::~BaseLogic() = default;

void BaseLogic::update(const QString& part)
{
    m_pendingParts.insert(part);
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &BaseLogic::flushUpdates, Qt::QueuedConnection);
}

void BaseLogic::flushUpdates()
{
    m_flushScheduled = false;
    const QSet<QString> parts = std::exchange(m_pendingParts, {});
    // The whole view first, then every named part: a part may do more than redraw (size the window,
    // open a pop-up), which a view's whole redraw need not repeat.
    if (parts.contains(QString()))
        Q_EMIT changed(QString());
    for (const QString& part : parts) {
        if (!part.isEmpty())
            Q_EMIT changed(part);
    }
}
