#include "widgets/screen_fit.h"

#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

ScreenFit::Placement ScreenFit::place(const Window& window, const ScreenInfo& screen, bool resized)
{
    const QRect area = screen.available.isEmpty() ? screen.geometry : screen.available;
    const WindowRoom room = window.room.value_or(WindowRoom{window.normal.size(), window.minimum});
    Placement placed{window.normal, room.minimum};
    if (area.isEmpty())
        return placed;
    QSize size = window.programSized && window.room ? room.size : window.normal.size();
    if (size.width() > area.width() || size.height() > area.height())
        size = room.size;
    size = size.boundedTo(area.size());
    placed.minimum = room.minimum.boundedTo(size);
    if (size != window.normal.size()) {
        placed.normal = QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                              size.width(), size.height());
    } else if (!area.contains(window.normal) && (resized || !area.contains(window.normal.center()))) {
        // Off the area of a screen that shrank under it, or left off every screen (one that went
        // away): brought onto the area the least way. A window the user has just moved over to
        // another screen stays where it was put.
        placed.normal.moveTo(qBound(area.left(), window.normal.left(), area.right() - size.width() + 1),
                             qBound(area.top(), window.normal.top(), area.bottom() - size.height() + 1));
    }
    return placed;
}

ScreenFit& ScreenFit::of(QWidget* window)
{
    if (auto* fit = window->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        return *fit;
    return *new ScreenFit(window);
}

ScreenFit::ScreenFit(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void ScreenFit::give(const WindowRoom& room, RoomOn roomOn)
{
    m_roomOn = roomOn ? std::move(roomOn) : RoomOn([room](const ScreenInfo&) { return room; });
    m_given = room.size;
    m_restoreTo.reset();
    m_window->setMinimumSize(room.minimum);
    m_window->resize(room.size);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        m_window->move(primary->availableGeometry().center() - QPoint(room.size.width() / 2, room.size.height() / 2));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show) {
        // The native window exists once shown; a window made anew is watched anew.
        QWindow* handle = m_window->windowHandle();
        if (handle && handle != m_watched) {
            m_watched = handle;
            m_screen = Platform::current().screenOf(handle);
            QPointer<ScreenFit> self(this);
            Platform::current().watchScreen(handle, [self] {
                if (self)
                    self->follow();
            });
        }
    } else if (event->type() == QEvent::WindowStateChange && m_restoreTo) {
        // Restored, it takes the place it was fitted to meanwhile: set after the window system's
        // own restore, which it asked for before this came.
        const Qt::WindowStates away = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & away) && !(m_window->windowState() & away)) {
            QMetaObject::invokeMethod(this, [this] {
                if (m_restoreTo)
                    m_window->setGeometry(*std::exchange(m_restoreTo, std::nullopt));
            }, Qt::QueuedConnection);
        }
    }
    return false;
}

void ScreenFit::follow()
{
    QWindow* handle = m_window->windowHandle();
    if (!handle || !m_window->isVisible())
        return;
    const std::optional<ScreenInfo> screen = Platform::current().screenOf(handle);
    if (!screen)
        return;
    const bool resized = m_screen && m_screen->name == screen->name;
    m_screen = screen;

    // The rule places the window with its frame, where the window system draws one.
    const QRect inner = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QSize frameSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect normal = m_window->normalGeometry();
    Window seen;
    seen.normal = normal.marginsAdded(margins);
    seen.programSized = m_given.isValid() && normal.size() == m_given;
    if (m_roomOn) {
        const WindowRoom room = m_roomOn(*screen);
        seen.room = WindowRoom{room.size + frameSize, room.minimum + frameSize};
    }
    seen.minimum = m_window->minimumSize() + frameSize;
    const Placement placed = place(seen, *screen, resized);
    const QRect target = placed.normal.marginsRemoved(margins);
    if (m_roomOn && target.size() != normal.size())
        m_given = target.size();
    // Lowered first, and at once: nothing makes a window smaller than its minimum, a maximised
    // one on a smaller screen included.
    m_window->setMinimumSize(placed.minimum - frameSize);
    m_restoreTo.reset();
    if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        // Given a place now, it would be maximised no longer: it takes the place when restored.
        if (target != normal)
            m_restoreTo = target;
    } else if (target != inner) {
        m_window->setGeometry(target);
    }
}
