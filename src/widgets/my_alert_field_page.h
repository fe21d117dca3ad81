#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "common/controls/field_input_rule.h"
#include "common/controls/figure_carriage.h"

class QLabel;
class QLineEdit;
class TextEditingController;

// The named arguments of MyAlertFieldPage, at their defaults.
struct MyAlertFieldOptions {
    int digitInt = 2;
    int fieldHeight = 28;
    int fieldWidth = 220;
    int fontSize = 14;
    bool isCanEdit = true;
    bool isDecimal = true;
    bool isNumber = false;
    bool isSuffer = false;
    int leftFontSize = 14;
    int leftMargin = 20;
    // With `isNumber`, the figure's characters (digits and the point, not the separators the
    // screen shows); below 0, no limit of the row's own.
    int maxTextCount = 20;
    // With `isNumber`: how the screen's request carries the figure, as its logic says; an edit
    // that would leave a figure the request cannot carry as it reads is refused with a toast
    // (FigurePasteGuard).
    FigureCarriage carriage = FigureCarriage::Number;
    std::function<void()> onTapBlock;
    std::function<void(const QString&)> onValueChanged;
    QString sufferName = QStringLiteral("HKD");
    int sufferWidth = 40;
    ColorRef textColor = ControlColors::fieldLabel();
    int textWidth = 76;
};

// A labelled text field of the pop-up forms, with its input rules (length, digits, decimals), an
// optional unit after the text and a disabled state. The screen owns the controller.
class MyAlertFieldPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAlertFieldPage)
public:
    MyAlertFieldPage(const ColorRef& borderColor, TextEditingController* controller, const ColorRef& inputColor,
                     const ColorRef& hintColor, const QString& hint, const QString& label, MyAlertFieldOptions options = {},
                     QWidget* parent = nullptr);
    ~MyAlertFieldPage() override;

    // New texts for the hint and the label (another language), the label `labelWidth` wide.
    void setTexts(const QString& hint, const QString& label, int labelWidth);
    // The text field, for the screen's focus moves (the focus handle).
    QLineEdit* field() const { return m_field; }
    // The outline colour drawn now: normal, focused or disabled.
    QColor outlineColor() const;
    QRect fieldRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(const QString& text);
    void showControllerValue();

    ColorRef m_borderColor;
    TextEditingController* m_controller = nullptr;
    ColorRef m_hintColor;
    MyAlertFieldOptions m_options;
    FieldInputRule m_rule;
    QLabel* m_label = nullptr;
    QWidget* m_box = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_unit = nullptr;
    bool m_writing = false;
};
