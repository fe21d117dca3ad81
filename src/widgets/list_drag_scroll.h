#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QMouseEvent;
class QPointingDevice;
class QWidget;

// A list, table or scrolled form that follows the mouse: pressing in it and dragging moves its
// content with the pointer, as a finger does on a touch screen. The area is filtered, with every
// widget inside its viewport (those added later too); nothing else of the application is.
//
// A left press there is held back until it is known what it is: once the pointer has moved past
// the platform's drag distance the moves scroll the area, and the widget under the press never
// hears of it, so a drag makes no click and no tap. A release, or a double click, before that
// hands the widget its press and the pointer's last place first: a click, a double click and a
// row's tap work as before. Text fields, sliders and spin boxes, item views that drag their items
// and editable text keep their own dragging; scroll bars and headers lie outside the viewport.
class ListDragScroll final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListDragScroll)
public:
    // `area` follows the mouse from now on; a second call for the same area does nothing.
    static void enable(QAbstractScrollArea* area);

    // The area a left press on `target` would drag (the nearest enclosing one that can scroll), or
    // nullptr; only an area that has been enabled acts on it.
    static QAbstractScrollArea* areaFor(QWidget* target);

private:
    explicit ListDragScroll(QAbstractScrollArea* area);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void watch(QObject* object);
    void watchNow(QObject* object);
    void unwatch(QObject* object);
    bool onPress(QWidget* widget, const QMouseEvent& mouse);
    bool onMove(const QMouseEvent& mouse);
    // The held press goes to the widget it was for, then a move to `pointer` (on the screen) when
    // the pointer has left the place of the press.
    void handOver(QPoint pointer);
    void scrollBy(QPoint delta);

    enum class Phase {
        Idle,
        Holding,   // a press is held back, the pointer has not gone past the drag distance
        Dragging,  // the area follows the pointer; the press is never handed on
    };

    QAbstractScrollArea* m_area;
    Phase m_phase = Phase::Idle;
    // The held press: its widget and the points of the press, in the widget and on the screen.
    QPointer<QWidget> m_target;
    QPointF m_pressLocal;
    QPointF m_pressScene;
    QPointF m_pressGlobal;
    Qt::KeyboardModifiers m_modifiers;
    const QPointingDevice* m_device = nullptr;
    quint64 m_timestamp = 0;
    // Where the content last followed the pointer to, and where the pointer is.
    QPoint m_last;
    QPoint m_pointer;
    QPoint m_remainder;
    bool m_handingOver = false;
};
