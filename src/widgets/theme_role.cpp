#include "widgets/theme_role.h"

#include <QByteArray>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "common/controls/color_ref.h"
#include "widgets/theme_marks.h"
#include "widgets/theme_palette.h"

namespace {
namespace theme_role {

// Each mark's property and the word it goes by in the widget's marks.
struct Word {
    const char* property;
    const char* word;
};

constexpr Word kWords[] = {
    {ThemeRole::property, "role"},
    {ThemeRole::textProperty, "text"},
    {ThemeRole::backgroundProperty, "back"},
    {ThemeRole::borderProperty, "border"},
    {ThemeRole::disabledProperty, "off"},
    {ThemeRole::disabledBorderProperty, "offBorder"},
    {ThemeRole::handleProperty, "handle"},
    {ThemeRole::focusProperty, "focus"},
};

const char* wordOf(const char* property)
{
    for (const Word& word : kWords) {
        if (qstrcmp(word.property, property) == 0)
            return word.word;
    }
    Q_ASSERT_X(false, "ThemeRole", "a mark without its word");
    return property;
}

// A property's change reaches the widget's colours only through a new polish; a mark the sheet
// has no rule for yet has the sheet built again, which polishes every widget anyway.
void mark(QWidget* widget, const char* property, const QVariant& value, bool newToSheet)
{
    if (newToSheet)
        ThemePalette::markAdded();
    if (widget->property(property) == value)
        return;
    widget->setProperty(property, value);
    QStringList marks;
    for (const Word& word : kWords) {
        const QString set = widget->property(word.property).toString();
        if (!set.isEmpty())
            marks << QLatin1String(word.word) + QLatin1Char(':') + set;
    }
    widget->setProperty(ThemeRole::marksProperty, marks.join(QLatin1Char(' ')));
    if (newToSheet)
        return;
    // The sheet's rules for a marked list's scroll bars reach them too: a scroll area polishes
    // its bars while it is being made, before it is marked.
    QList<QWidget*> polished{widget};
    for (QScrollBar* bar : widget->findChildren<QScrollBar*>())
        polished << bar;
    for (QWidget* part : polished) {
        if (!part->testAttribute(Qt::WA_WState_Polished))
            continue;
        part->style()->unpolish(part);
        part->style()->polish(part);
        part->update();
    }
}

void markTone(QWidget* widget, const char* property, const ColorRef& color)
{
    const QString tone = ThemeRole::toneName(color);
    theme_role::mark(widget, property, tone, ThemeMarks::noteTone(widget, property, tone));
}

}  // namespace theme_role
}  // namespace

namespace ThemeRole {

void set(QWidget* widget, const char* role)
{
    // A plain QWidget draws a style-sheet background only when asked to.
    if (qstrcmp(role, page) == 0 || qstrcmp(role, box) == 0 || qstrcmp(role, frame) == 0)
        widget->setAttribute(Qt::WA_StyledBackground);
    const QByteArray name(role);
    theme_role::mark(widget, property, name, ThemeMarks::noteRole(widget, name));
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

QString selector(const char* property, const QString& value)
{
    return QStringLiteral("[%1~=\"%2:%3\"]").arg(QLatin1String(marksProperty), QLatin1String(theme_role::wordOf(property)), value);
}

QString toneName(const ColorRef& color)
{
    if (color.isKey())
        return color.keyName();
    return QStringLiteral("#%1").arg(color.resolve().rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace ThemeRole
