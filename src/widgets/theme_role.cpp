#include "widgets/theme_role.h"

#include <QByteArray>
#include <QString>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "common/controls/color_ref.h"
#include "widgets/theme_palette.h"

namespace {
namespace theme_role {

// A property's change reaches the widget's colours only through a new polish.
void mark(QWidget* widget, const char* property, const QVariant& value)
{
    if (widget->property(property) == value)
        return;
    widget->setProperty(property, value);
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

void markTone(QWidget* widget, const char* property, const ColorRef& color)
{
    if (!color.isKey())
        ThemePalette::addDesignColour(color.resolve().rgba());
    mark(widget, property, ThemeRole::toneName(color));
}

}  // namespace theme_role
}  // namespace

namespace ThemeRole {

void set(QWidget* widget, const char* role)
{
    // A plain QWidget draws a style-sheet background only when asked to.
    if (qstrcmp(role, page) == 0 || qstrcmp(role, box) == 0 || qstrcmp(role, frame) == 0)
        widget->setAttribute(Qt::WA_StyledBackground);
    theme_role::mark(widget, property, QByteArray(role));
}

void setText(QWidget* widget, const ColorRef& color)
{
    theme_role::markTone(widget, textProperty, color);
}

void setBackground(QWidget* widget, const ColorRef& color)
{
    widget->setAttribute(Qt::WA_StyledBackground);
    theme_role::markTone(widget, backgroundProperty, color);
}

void setBorder(QWidget* widget, const ColorRef& color)
{
    theme_role::markTone(widget, borderProperty, color);
}

void setDisabled(QWidget* widget, const ColorRef& color)
{
    theme_role::markTone(widget, disabledProperty, color);
}

void setDisabledBorder(QWidget* widget, const ColorRef& color)
{
    theme_role::markTone(widget, disabledBorderProperty, color);
}

void setFocus(QWidget* widget, const ColorRef& color)
{
    theme_role::markTone(widget, focusProperty, color);
}

void setHandle(QWidget* area, const ColorRef& color)
{
    theme_role::markTone(area, handleProperty, color);
}

QString toneName(const ColorRef& color)
{
    if (color.isKey())
        return color.keyName();
    return QStringLiteral("#%1").arg(color.resolve().rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace ThemeRole
