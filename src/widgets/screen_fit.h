#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "utils/common/platform.h"

class QWidget;
class QWindow;

// The room a window takes on a screen: the size the program gives it there, and the least the
// user may make it.
struct WindowRoom {
    QSize size;
    QSize minimum;
};

// Keeps a top-level window on the screen it is on. When that screen changes its size or its
// available area (a laptop taken off its dock, the resolution lowered), or the window goes to
// another screen, the window is fitted into the screen's available area: it takes the room the
// program gives it on that screen when it has the program's size or no longer fits, keeps the
// size the user gave it where that fits, and is brought wholly onto the area where it stands off
// it. A maximised or minimised window stays so, its minimum lowered at once so that the window
// system can fit it; its place is taken when it is restored. The screen and its changes come from
// `Platform`.
class ScreenFit final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenFit)
public:
    // The room a window takes on `screen`.
    using RoomOn = std::function<WindowRoom(const ScreenInfo& screen)>;

    // What the fitting rule sees of a window, in the desktop's coordinates, its frame included.
    struct Window {
        // Where it stands when it is neither maximised nor minimised.
        QRect normal;
        // It still has the size the program gave it last (the user has not sized it since).
        bool programSized = false;
        // Its room on the screen; none: its own size and minimum.
        std::optional<WindowRoom> room;
        QSize minimum;
    };
    struct Placement {
        QRect normal;
        QSize minimum;
    };
    // Where `window` stands on `screen`: the screen it has just gone to, or, `resized`, the screen
    // it was on, whose size or available area has just changed under it.
    static Placement place(const Window& window, const ScreenInfo& screen, bool resized);

    // The fit of the top-level `window`, made on first use; it watches the window's screen from
    // the window's first showing on.
    static ScreenFit& of(QWidget* window);

    // Gives the window `room` now, centred on the primary screen, and from now on its room on the
    // screens it goes to by `roomOn` (none: `room` on every screen). A window never given a room
    // (a dialog) keeps its own size where that fits.
    void give(const WindowRoom& room, RoomOn roomOn);

private:
    explicit ScreenFit(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Fits the window into the screen the platform says it is on now.
    void follow();

    QWidget* m_window;
    // The native window whose screen is watched.
    QPointer<QWindow> m_watched;
    // The screen it was last fitted to.
    std::optional<ScreenInfo> m_screen;
    // Where the window goes when it is restored, fitted while it was maximised or minimised.
    std::optional<QRect> m_restoreTo;
    RoomOn m_roomOn;
    // The size the program gave the window last; none before it gave one.
    QSize m_given;
};
