/*
 * Stateless helpers that the controls share for fonts, style sheet colours, button marks, sizing
 * and placement. Button colours are not painted here: the helpers leave ThemeRole marks on the
 * button, and the theme's style sheet colours it by them.
 */
#include "widgets/control_paint.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QString>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <QtMath>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "widgets/theme_role.h"

namespace ControlPaint {

QFont font(const QWidget* widget, int pixelSize, bool bold)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

QFont resized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QString css(const QColor& color)
{
    // The alpha goes in as a whole number from 0 to 255, so black at alpha 128 gives "rgba(0, 0,
    // 0, 128)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void focusFrame(QPainter& painter, QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    // Copies the widget's rectangle, state and palette into the option, without which the style
    // would not know where to draw.
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

void dialogButton(QPushButton* button, const ColorRef& background, const ColorRef& text, int pixelSize)
{
    button->setFont(font(button, pixelSize));
    button->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(button, ThemeRole::dialog);
    ThemeRole::setBackground(button, background);
    ThemeRole::setText(button, text);
}

// Sets marks only; unlike dialogButton, it leaves the font and cursor to the caller.
void formButtons(QPushButton* cancel, QPushButton* apply)
{
    ThemeRole::set(cancel, ThemeRole::prompt);
    ThemeRole::setBackground(cancel, ControlColors::tradeCancelBackground());
    ThemeRole::setText(cancel, ControlColors::tradeCancelText());
    ThemeRole::set(apply, ThemeRole::prompt);
    ThemeRole::setBackground(apply, ControlColors::tipButtonBackground());
    ThemeRole::setText(apply, ControlColors::tipButtonText());
}

int hintWidth(const QLineEdit* field, int padding)
{
    // The line edit keeps 2 pixels of its own on each side of its text, within a 1-pixel frame.
    constexpr int kOwnMargins = 2 * (2 + 1);
    // Rounded up so that a fraction of a pixel cannot cut the last character: an advance of 70.3
    // with a padding of 8 gives 71 + 16 + 6 + 1 = 94.
    return qCeil(QFontMetricsF(field->font()).horizontalAdvance(field->placeholderText())) + 2 * padding + kOwnMargins + 1;
}

// Uses the widget's current size, so it must be sized first.
void centreOnScreen(QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen)
        widget->move(screen->availableGeometry().center() - widget->rect().center());
}

}  // namespace ControlPaint
