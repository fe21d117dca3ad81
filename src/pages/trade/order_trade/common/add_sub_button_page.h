#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/field_input_rule.h"
#include "common/controls/figure_carriage.h"
#include "common/text_editing_value.h"

class FigurePasteGuard;
class QLabel;
class QLineEdit;
class QToolButton;

// A labelled number field with a minus button at its left end and a plus button at its right
// end: the price and quantity fields of the order forms. Every edit goes through the input rules
// (digits and with decimals one "."; a leading "." becomes "0.", "05" becomes "0", a decimal too
// many or a second "." is refused) before the change callback sees it; a pasted figure is taken
// as it reads or refused with a toast (FigurePasteGuard), and so is a paste or a key that leaves
// one the form cannot hold: past 20 figure characters, or past what a number of its kind (a
// price as a double, a quantity within 64 bits) carries.
class AddSubButtonPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddSubButtonPage)
public:
    // `name` names the field (the buttons get "_minus" and "_plus" after it); `label` and `hint`
    // are translation keys; `decimals` 0 for a quantity; `carriage` how the order carries it.
    AddSubButtonPage(const QString& name, const QString& label, const QString& hint, int decimals, FigureCarriage carriage,
                     std::function<void(const QString&)> onChange, std::function<void(bool)> onStep,
                     int fieldWidth = 200, QWidget* parent = nullptr);
    ~AddSubButtonPage() override;

    QLineEdit* field() const { return m_field; }
    // Shows `text` unless the field holds it already (the caret stays where the user typed).
    void setText(const QString& text);
    void setDecimals(int decimals);
    void setLabelWidth(int width);
    void setFieldWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    void showFocus();
    void edited(const QString& text);

    QString m_labelKey;
    QString m_hintKey;
    FieldInputRule m_rule;
    TextEditingValue m_last;
    std::function<void(const QString&)> m_onChange;
    QLabel* m_label = nullptr;
    QWidget* m_box = nullptr;
    QLineEdit* m_field = nullptr;
    QToolButton* m_minus = nullptr;
    QToolButton* m_plus = nullptr;
    FigurePasteGuard* m_paste = nullptr;
};
