/*
 * Saves widget renderings as PNG files and finds an image's commonest colour by counting each
 * pixel.
 */
#include "support/screenshot.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

bool saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = QStringLiteral(ORBADESK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QRgb mostPaintedRgb(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    // Starting below zero lets the first colour win. An equal count does not replace it, so ties
    // fall to the hash's order; an image without pixels returns 0.
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > count) {
            count = it.value();
            most = it.key();
        }
    return most;
}
