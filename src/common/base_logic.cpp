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
    // A whole-view redraw covers every single part.
    if (parts.contains(QString())) {
        Q_EMIT changed(QString());
        return;
    }
    for (const QString& part : parts)
        Q_EMIT changed(part);
}
