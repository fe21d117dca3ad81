#pragma once

#include <QSize>
#include <QSizeF>

class Platform;

// The size of the main window from a display, in logical pixels.
class WindowSizing final {
public:
    static constexpr double kDefaultWidth = 1366;
    static constexpr double kDefaultHeight = 800;
    // The smallest window the program gives a common display (a 1,280 x 720 one).
    static constexpr QSize kLeast{1126, 667};

    // `screen` in logical pixels, `scale` physical pixels per logical pixel. A display that could
    // not be read (an empty size, a scale that is no positive number) keeps the default size.
    static QSizeF forScreen(const QSizeF& screen, double scale);
    // The same for the primary display of `platform`; says on the console when it cannot be read.
    static QSizeF forPlatform(const Platform& platform);
    // The minimum size of a window the program made `window` large: no larger than the smallest
    // window it gives a common display, which every screen lays out whole.
    static QSize leastFor(const QSize& window);
};
