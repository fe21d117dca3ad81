#include "common/dialog_close.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "common/controller_registry.h"
#include "utils/common/navigator.h"

bool DialogClose::request(const BaseLogic* logic)
{
    if (m_requested)
        return false;
    m_requested = true;
    close(logic);
    return true;
}

void DialogClose::close(const BaseLogic* logic)
{
    // The registry only compares the pointer, so a dialog that took its controller along already
    // is no harm.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [logic] {
            ControllerRegistry::instance().remove(logic);
            Navigator::current().closeModalRoute();
        },
        Qt::QueuedConnection);
}

void DialogClose::openAfter(const QString& id, const QVariant& argument)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [id, argument] { Navigator::current().showDialog(id, argument, QCoreApplication::instance(), {}); },
        Qt::QueuedConnection);
}
