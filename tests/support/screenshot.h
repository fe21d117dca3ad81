#pragma once

#include <QRgb>
#include <QString>

class QImage;
class QWidget;

// Renders `widget` to build/screenshots/NAME.png for a person to look at; the folder is made
// when missing. Returns whether the file was written.
bool saveScreenshot(QWidget* widget, const QString& name);

// The colour most of `image` is painted in: the ground of what it shows.
QRgb mostPaintedRgb(const QImage& image);
