#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// The label and value rows of the card views.
namespace CardCheckRows {

// Adds a row of the label `key` (translated) and `value`; returns the value's label.
QLabel* add(QWidget* owner, QGridLayout* grid, const QString& key, const QString& value, int labelWidth,
            const char* name);
// A grid for those rows, inset as the dialogs lay them out.
QGridLayout* grid();
// The card forms' "提交" button, 80 by 26 pixels, filled in the tip dialog's colours.
QPushButton* submitButton(QWidget* owner, const char* name);

}  // namespace CardCheckRows
