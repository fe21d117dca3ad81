#include "widgets/outside_close_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

OutsideCloseDialog::OutsideCloseDialog(QWidget* parent) : RouteDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

OutsideCloseDialog::~OutsideCloseDialog() = default;

void OutsideCloseDialog::setVisible(bool visible)
{
    if (visible) {
        // Opened as a window-modal dialog, the window below would drop the clicks that close it.
        setWindowModality(Qt::NonModal);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    RouteDialog::setVisible(visible);
}

bool OutsideCloseDialog::isOutside(QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    // Walks across window boundaries too: a pop-up opened from the dialog belongs to it.
    for (const QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
        if (w == this)
            return false;
    }
    return true;
}

bool OutsideCloseDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isVisible() && isOutside(watched)) {
            reject();
            return true;
        }
        break;
    case QEvent::Wheel:
        if (isVisible() && isOutside(watched))
            return true;
        break;
    default:
        break;
    }
    return RouteDialog::eventFilter(watched, event);
}
