#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/color_ref.h"


// The named arguments of MyAlertButtonPage, at their defaults.
struct MyAlertButtonOptions {
    bool canClick = true;
    int fieldHeight = 26;
    int fieldWidth = 220;
    int fontSize = 14;
    int leftMargin = 20;
    int textWidth = 76;
    // A value too long for the box takes more lines, and the box grows with them, where it would
    // otherwise be shortened with an ellipsis (a chosen account, whose list shows it whole).
    bool wrapsValue = false;
};

// A labelled drop-down field of the pop-up forms: the chosen value, or "请选择" when none, with an
// arrow. A tap (or Enter, Space, Down) calls the callback, which opens the pick list under the
// field through PopToastManager; with canClick false it shows no arrow and ignores taps.
class MyAlertButtonPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAlertButtonPage)
public:
    MyAlertButtonPage(std::function<void()> onTap, const ColorRef& borderColor, const ColorRef& valueColor,
                      const ColorRef& placeholderColor, const QString& value, const ColorRef& labelColor,
                      const QString& label, MyAlertButtonOptions options = {}, QWidget* parent = nullptr);
    ~MyAlertButtonPage() override;

    // The width of a box that shows each of `values` whole beside its arrow, in the font of
    // `pixelSize` of `context`.
    static int fieldWidthFor(const QWidget* context, int pixelSize, const QStringList& values);

    // The field's box (the location handle): where the screen places its pick list.
    QWidget* fieldBox() const { return m_box; }
    // The field's box in the coordinates of its window, for PopPlacement::below.
    QRectF fieldRectInWindow() const;
    // The text shown in the field now: the value, or "请选择" translated.
    QString shownText() const;
    bool showsArrow() const;
    // Shows another value (the list's choice) without making the field anew.
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tap();
    // The room the value has inside the box, beside the arrow.
    QRectF valueRect(const QRectF& box) const;
    // The box's height: the field's, or the lines a wrapped value takes.
    void fitHeight();

    std::function<void()> m_onTap;
    ColorRef m_borderColor;
    ColorRef m_valueColor;
    ColorRef m_placeholderColor;
    QString m_value;
    MyAlertButtonOptions m_options;
    QWidget* m_box = nullptr;
};
