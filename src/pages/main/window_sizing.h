#pragma once

#include <QSizeF>

class Platform;

// The size of the main window from the primary display, in logical pixels; it is the window's
// minimum size too.
class WindowSizing final {
public:
    static constexpr double kDefaultWidth = 1366;
    static constexpr double kDefaultHeight = 800;

    // `screen` in logical pixels, `scale` physical pixels per logical pixel. A display that could
    // not be read (an empty size, a scale that is no positive number) keeps the default size.
    static QSizeF forScreen(const QSizeF& screen, double scale);
    // The same for the primary display of `platform`; says on the console when it cannot be read.
    static QSizeF forPlatform(const Platform& platform);
};
