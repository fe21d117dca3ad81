#include "widgets/outside_close_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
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
    const auto* widget = static_cast<QWidget*>(watched);
    // Another dialog opened over this one takes its own clicks.
    if (const QWidget* window = widget->window(); window != this && qobject_cast<const QDialog*>(window))
        return false;
    // Walks across window boundaries too: a pop-up opened from the dialog belongs to it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_inside)
            return false;
        if (w == this)
            return m_inside != nullptr;
    }
    return true;
}

bool OutsideCloseDialog::isOutside(QObject* watched, const QEvent* event) const
{
    // A press that nothing in the box took travels up to the dialog itself: where it happened
    // tells the barrier from the box.
    if (m_inside && watched == this) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        return !m_inside->geometry().contains(mouse->position().toPoint());
    }
    return isOutside(watched);
}

bool OutsideCloseDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isVisible() && isOutside(watched, event)) {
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
