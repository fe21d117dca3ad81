#include "support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

bool saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = QStringLiteral(ORBADESK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
