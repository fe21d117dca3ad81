#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

// Lists, tables and scrolled forms follow the mouse: pressing in one and dragging moves its
// content with the pointer, as a finger does on a touch screen. The press goes through as usual
// (a click, a double click and a row's tap still work); once the pointer has moved past the
// platform's drag distance the moves scroll the area instead of reaching it, and the release is
// handed over away from every control so that nothing takes it as a click. Text fields, sliders,
// scroll bars and header sections keep their own dragging.
class ListDragScroll final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListDragScroll)
public:
    // Follows every window of the application; a second call does nothing.
    static void install();

    // The area a left press on `target` would drag, or nullptr.
    static QAbstractScrollArea* areaFor(QWidget* target);

private:
    explicit ListDragScroll(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollBy(QPoint delta);
    void reset();

    QPointer<QAbstractScrollArea> m_area;
    // The press being followed: a press that a widget ignores reaches its parents as the same event.
    quint64 m_pressStamp = 0;
    QPoint m_origin;
    QPoint m_last;
    QPoint m_remainder;
    bool m_dragging = false;
    bool m_cancelling = false;
};
