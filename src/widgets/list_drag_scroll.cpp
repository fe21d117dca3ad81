#include "widgets/list_drag_scroll.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "kline_chart/tz_k_line_chart.h"

namespace {
namespace list_drag_scroll {

// Controls that drag for themselves: text is selected, a slider's knob moves, a combo box opens,
// a K-line chart's candles pan.
bool dragsItself(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const TZKLineChart*>(w);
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

}  // namespace list_drag_scroll
}  // namespace

void ListDragScroll::enable(QAbstractScrollArea* area)
{
    if (!area || area->findChild<ListDragScroll*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ListDragScroll(area);
}

ListDragScroll::ListDragScroll(QAbstractScrollArea* area) : QObject(area), m_area(area)
{
    // The viewport stays for the area's life; what lies in it comes and goes (a form's content,
    // an item view's editors), and is followed as it is added.
    watch(area->viewport());
}

void ListDragScroll::watch(QObject* object)
{
    watchNow(object);
    // Filters installed later are asked first, and the views install theirs (row taps on the
    // release) after they made the area or added a widget to it: this one goes in front of them
    // once they are done, so that a drag's release reaches none of them.
    QTimer::singleShot(0, this, [this, later = QPointer<QObject>(object)] {
        if (later)
            watchNow(later);
    });
}

void ListDragScroll::watchNow(QObject* object)
{
    if (!object->isWidgetType())
        return;
    // A filter installed again moves to the front.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watchNow(child);
}

void ListDragScroll::unwatch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->removeEventFilter(this);
    for (QObject* child : object->children())
        unwatch(child);
}

QAbstractScrollArea* ListDragScroll::areaFor(QWidget* target)
{
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
        if (list_drag_scroll::dragsItself(w))
            return nullptr;
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (!area || area->viewport() != w)
            continue;
        if (list_drag_scroll::dragsItsViewport(area))
            return nullptr;
        // A list that fits inside a scrolled form leaves the drag to the form.
        if (list_drag_scroll::canScroll(area))
            return area;
    }
    return nullptr;
}

bool ListDragScroll::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::ChildRemoved:
        unwatch(static_cast<QChildEvent*>(event)->child());
        return false;
    default:
        break;
    }
    // What the widget is handed over here passes through untouched, also where a widget that
    // ignores it hands it on to its parent.
    if (m_handingOver)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return onPress(static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return onMove(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        // The second press of a double click arrives as a press and then this: the widget takes
        // both.
        if (m_phase == Phase::Holding)
            handOver(m_pointer);
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_phase == Phase::Idle)
            return false;
        if (m_phase == Phase::Holding) {
            // No drag: the widget gets its press, and the release after it as it comes.
            handOver(mouse->globalPosition().toPoint());
            return false;
        }
        m_phase = Phase::Idle;
        return true;
    }
    default:
        return false;
    }
}

bool ListDragScroll::onPress(QWidget* widget, const QMouseEvent& mouse)
{
    // A press held while another button goes down is the widget's; one held without its release
    // (the release went to a window that opened meanwhile) is dropped.
    if (m_phase == Phase::Holding && (mouse.buttons() & Qt::LeftButton) && mouse.button() != Qt::LeftButton)
        handOver(m_pointer);
    m_phase = Phase::Idle;
    m_target = nullptr;
    if (mouse.button() != Qt::LeftButton || mouse.buttons() != Qt::LeftButton || areaFor(widget) != m_area)
        return false;
    m_phase = Phase::Holding;
    m_target = widget;
    m_pressLocal = mouse.position();
    m_pressScene = mouse.scenePosition();
    m_pressGlobal = mouse.globalPosition();
    m_modifiers = mouse.modifiers();
    m_device = mouse.pointingDevice();
    m_timestamp = mouse.timestamp();
    m_last = m_pointer = m_pressGlobal.toPoint();
    m_remainder = QPoint();
    return true;
}

bool ListDragScroll::onMove(const QMouseEvent& mouse)
{
    if (m_phase == Phase::Idle)
        return false;
    if (!(mouse.buttons() & Qt::LeftButton)) {
        // The release went elsewhere.
        m_phase = Phase::Idle;
        return false;
    }
    const QPoint at = mouse.globalPosition().toPoint();
    if (m_phase == Phase::Holding &&
        (at - m_pressGlobal.toPoint()).manhattanLength() >= QApplication::startDragDistance())
        m_phase = Phase::Dragging;
    m_pointer = at;
    if (m_phase == Phase::Dragging) {
        scrollBy(at - m_last);
        m_last = at;
    }
    // The widget has not had the press: while it is held, the moves wait with it.
    return true;
}

void ListDragScroll::handOver(QPoint pointer)
{
    m_phase = Phase::Idle;
    const QPointer<QWidget> target = m_target;
    m_target = nullptr;
    if (!target)
        return;
    // The widget may close its window, or the area itself, on the press.
    const QPointer<ListDragScroll> alive(this);
    m_handingOver = true;
    QMouseEvent press(QEvent::MouseButtonPress, m_pressLocal, m_pressScene, m_pressGlobal, Qt::LeftButton,
                      Qt::LeftButton, m_modifiers, m_device);
    press.setTimestamp(m_timestamp);
    QCoreApplication::sendEvent(target, &press);
    const QPointF moved = QPointF(pointer) - m_pressGlobal;
    if (target && !moved.isNull()) {
        QMouseEvent move(QEvent::MouseMove, m_pressLocal + moved, m_pressScene + moved, QPointF(pointer),
                         Qt::NoButton, Qt::LeftButton, m_modifiers, m_device);
        QCoreApplication::sendEvent(target, &move);
    }
    if (alive)
        m_handingOver = false;
}

void ListDragScroll::scrollBy(QPoint delta)
{
    if (!m_area)
        return;
    const QPoint total = m_remainder + delta;
    const int stepX = list_drag_scroll::pixelsPerStep(m_area, Qt::Horizontal);
    const int stepY = list_drag_scroll::pixelsPerStep(m_area, Qt::Vertical);
    const QPoint steps(total.x() / stepX, total.y() / stepY);
    m_remainder = QPoint(total.x() - steps.x() * stepX, total.y() - steps.y() * stepY);
    // The content follows the pointer: dragging up shows what lies below.
    QScrollBar* h = m_area->horizontalScrollBar();
    QScrollBar* v = m_area->verticalScrollBar();
    h->setValue(h->value() - (m_area->layoutDirection() == Qt::RightToLeft ? -steps.x() : steps.x()));
    v->setValue(v->value() - steps.y());
}
