#pragma once

class MyAlertFieldPage;
class QLayout;
class QPushButton;
class QString;
class QWidget;
class TextEditingController;

// The look the option pages' filter rows share: the labelled text fields, the outlined "查询" and
// "重置" buttons, and the page's frame of the filter row over the contract table.
namespace OptionFilterStyle {

// A text field 150 by 28 with its label on the left, `labelWidth` wide or wider for a longer word
// of another language; both texts are translation keys, shown in the language of the moment.
MyAlertFieldPage* field(TextEditingController* controller, const char* hintKey, const char* labelKey, int labelWidth,
                        QWidget* parent);
// A button named `name` with an accent outline, titled with the translation of `titleKey` in the
// language of the moment and 50 by 26 (wider for a longer title).
QPushButton* button(const QString& name, const char* titleKey, QWidget* parent);
// Lays `page` out: the `filters` row, 60 high, over `table`, 10 in from the sides and the bottom.
void place(QWidget* page, QLayout* filters, QWidget* table);

}  // namespace OptionFilterStyle
