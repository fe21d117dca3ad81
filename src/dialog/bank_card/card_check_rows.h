#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

// The label and value rows of the card views.
namespace CardCheckRows {

// Adds a row of the label `key` (translated) and `value`; returns the value's label.
QLabel* add(QWidget* owner, QGridLayout* grid, const QString& key, const QString& value, int labelWidth,
            const char* name);
// A grid for those rows, inset as the dialogs lay them out.
QGridLayout* grid();

}  // namespace CardCheckRows
