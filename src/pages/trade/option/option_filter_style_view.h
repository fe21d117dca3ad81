#pragma once

class FlowRow;
class MyAlertFieldPage;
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
// The filter row: 60 high while its controls fit the width; where they do not, the controls that
// have no room run on to a second line rather than past the edge.
FlowRow* filterRow();
// `first` and `second` kept side by side `gap` apart, as one control of the filter row (a caption
// and its box, the two buttons).
QWidget* pair(QWidget* first, int gap, QWidget* second, QWidget* parent);
// Lays `page` out: the `filters` row over `table`, 10 in from the sides and the bottom.
void place(QWidget* page, FlowRow* filters, QWidget* table);

}  // namespace OptionFilterStyle
