#pragma once

#include <QString>

class QWidget;

// Renders `widget` to build/screenshots/NAME.png for a person to look at; the folder is made
// when missing. Returns whether the file was written.
bool saveScreenshot(QWidget* widget, const QString& name);
