/*
 * Finds the toast by searching the application's top-level widgets for a visible label with the
 * overlay's object name, so renaming that object makes both lookups come back empty.
 */
#include "support/shown_toast.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

QLabel* shownToast()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->objectName() == QLatin1String("overlay_toast") && label->isVisible())
            return label;
    }
    return nullptr;
}

QString shownToastText()
{
    const QLabel* toast = shownToast();
    return toast ? toast->text() : QString();
}
