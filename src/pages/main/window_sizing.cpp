/*
 * Works out the main window's size from the primary display. forPlatform reads the display and
 * reports unusable values, then forScreen does the calculation, so the rules can also be applied
 * to given numbers.
 */
#include "pages/main/window_sizing.h"

#include <algorithm>
#include <cmath>

#include "utils/common/platform.h"
#include "utils/common/console.h"

namespace {
namespace window_sizing {
bool isReadable(const QSizeF& screen, double scale)
{
    // NaN, infinite, zero and negative values are all refused, so the shares below work on real
    // sizes.
    return std::isfinite(screen.width()) && std::isfinite(screen.height()) && screen.width() > 0
           && screen.height() > 0 && std::isfinite(scale) && scale > 0;
}
}  // namespace window_sizing
}  // namespace

QSizeF WindowSizing::forScreen(const QSizeF& screen, double scale)
{
    if (!window_sizing::isReadable(screen, scale))
        return {kDefaultWidth, kDefaultHeight};
    // A display 1366 physical pixels wide is too short for 800 logical pixels once the taskbar
    // is there.
    if (std::abs(screen.width() * scale - 1366) < 2)
        return {1366, 720};
    // A 1920x1080 screen at scale 1 gives about 1690x1000; a 1280x720 one at scale 1.5 gives
    // 1216x667.
    const double widthShare = scale >= 1.5 ? 0.95 : 0.88;
    return {std::min(2880.0, screen.width() * widthShare), std::min(1540.0, screen.height() * 0.926)};
}

QSizeF WindowSizing::forPlatform(const Platform& platform)
{
    const QSizeF screen = platform.primaryScreenSize();
    const double scale = platform.primaryScreenScale();
    // This check only decides on the message; forScreen repeats it and falls back to the default
    // size.
    if (!window_sizing::isReadable(screen, scale)) {
        Console::print(QStringLiteral("primary display unreadable (%1x%2 at scale %3): window stays 1366x800")
                           .arg(screen.width())
                           .arg(screen.height())
                           .arg(scale));
    }
    return forScreen(screen, scale);
}

QSize WindowSizing::leastFor(const QSize& window)
{
    // Takes the smaller value per dimension, so the minimum never exceeds the window.
    return window.boundedTo(kLeast);
}
