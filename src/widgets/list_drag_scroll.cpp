#include "widgets/list_drag_scroll.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Controls that drag for themselves: text is selected, a slider's knob moves, a combo box opens.
bool dragsItself(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QComboBox*>(w);
}

bool dragsItsViewport(const QAbstractScrollArea* area)
{
    if (qobject_cast<const QHeaderView*>(area))
        return true;  // the sections' borders are dragged to size the columns
    if (const auto* view = qobject_cast<const QAbstractItemView*>(area))
        return view->dragEnabled();
    if (const auto* edit = qobject_cast<const QTextEdit*>(area))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(area))
        return !edit->isReadOnly();
    return false;
}

bool canScroll(const QAbstractScrollArea* area)
{
    const QScrollBar* h = area->horizontalScrollBar();
    const QScrollBar* v = area->verticalScrollBar();
    return h->maximum() > h->minimum() || v->maximum() > v->minimum();
}

// Pixels per step of the area's scroll bar: an item view that scrolls by items steps a row or
// a column at a time.
int pixelsPerStep(const QAbstractScrollArea* area, Qt::Orientation orientation)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(area);
    if (!view)
        return 1;
    const bool vertical = orientation == Qt::Vertical;
    if ((vertical ? view->verticalScrollMode() : view->horizontalScrollMode()) == QAbstractItemView::ScrollPerPixel)
        return 1;
    // The row or column at the top left stands for them all.
    const QRect first = view->visualRect(view->indexAt(QPoint(1, 1)));
    const int size = vertical ? first.height() : first.width();
    return qMax(1, size > 0 ? size : (vertical ? view->sizeHintForRow(0) : view->sizeHintForColumn(0)));
}

}  // namespace

void ListDragScroll::install()
{
    static QPointer<ListDragScroll> installed;
    if (installed || !qApp)
        return;
    installed = new ListDragScroll(qApp);
    qApp->installEventFilter(installed);
}

ListDragScroll::ListDragScroll(QObject* parent) : QObject(parent) {}

QAbstractScrollArea* ListDragScroll::areaFor(QWidget* target)
{
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
        if (dragsItself(w))
            return nullptr;
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (!area || area->viewport() != w)
            continue;
        if (dragsItsViewport(area))
            return nullptr;
        // A list that fits inside a scrolled form leaves the drag to the form.
        if (canScroll(area))
            return area;
    }
    return nullptr;
}

bool ListDragScroll::eventFilter(QObject* watched, QEvent* event)
{
    // The platform's mouse events reach the top-level window first, which hands them to the widget
    // under the pointer: only the widgets' copies are followed here.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->timestamp() == m_pressStamp && mouse->globalPosition().toPoint() == m_origin)
            return false;
        reset();
        m_pressStamp = mouse->timestamp();
        m_origin = m_last = mouse->globalPosition().toPoint();
        if (mouse->button() != Qt::LeftButton || mouse->buttons() != Qt::LeftButton)
            return false;
        m_area = areaFor(static_cast<QWidget*>(watched));
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_area)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            reset();
            return false;
        }
        const QPoint at = mouse->globalPosition().toPoint();
        if (!m_dragging) {
            if ((at - m_origin).manhattanLength() < QApplication::startDragDistance())
                return false;
            m_dragging = true;
            scrollBy(at - m_last);
            m_last = at;
            // The widget sees the pointer leave the place of the press, however fast it went: a
            // row under it makes no tap of the drag.
            return false;
        }
        scrollBy(at - m_last);
        m_last = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_cancelling || !m_area || mouse->button() != Qt::LeftButton)
            return false;
        const bool dragged = m_dragging;
        reset();
        if (!dragged)
            return false;
        // The widget that took the press lets go of it away from every control: a button
        // springs back unclicked, a row is not tapped.
        const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, mouse->buttons(),
                            mouse->modifiers(), mouse->pointingDevice());
        m_cancelling = true;
        QCoreApplication::sendEvent(watched, &release);
        m_cancelling = false;
        return true;
    }
    default:
        return false;
    }
}

void ListDragScroll::scrollBy(QPoint delta)
{
    if (!m_area)
        return;
    const QPoint total = m_remainder + delta;
    const int stepX = pixelsPerStep(m_area, Qt::Horizontal);
    const int stepY = pixelsPerStep(m_area, Qt::Vertical);
    const QPoint steps(total.x() / stepX, total.y() / stepY);
    m_remainder = QPoint(total.x() - steps.x() * stepX, total.y() - steps.y() * stepY);
    // The content follows the pointer: dragging up shows what lies below.
    QScrollBar* h = m_area->horizontalScrollBar();
    QScrollBar* v = m_area->verticalScrollBar();
    h->setValue(h->value() - (m_area->layoutDirection() == Qt::RightToLeft ? -steps.x() : steps.x()));
    v->setValue(v->value() - steps.y());
}

void ListDragScroll::reset()
{
    m_area = nullptr;
    m_dragging = false;
    m_remainder = QPoint();
}
