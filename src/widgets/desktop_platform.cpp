#include "widgets/desktop_platform.h"

#include <QApplication>
#include <QFileDialog>

QString DesktopPlatform::openFile(const QString& caption, const QString& filter)
{
    // Over the modal dialog that asked, so the user cannot reach the page below meanwhile.
    return QFileDialog::getOpenFileName(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                          : QApplication::activeWindow(),
                                        caption, QString(), filter);
}
