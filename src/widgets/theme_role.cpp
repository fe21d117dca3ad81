#include "widgets/theme_role.h"

#include <utility>

#include <QByteArray>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "common/controls/color_ref.h"
#include "widgets/theme_marks.h"
#include "widgets/theme_palette.h"

namespace {
namespace theme_role {

// Each mark's name and the word it goes by in the widget's marks.
struct Word {
    const char* name;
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

QLatin1String wordOf(const char* name)
{
    for (const Word& word : kWords) {
        if (qstrcmp(word.name, name) == 0)
            return QLatin1String(word.word);
    }
    Q_ASSERT_X(false, "ThemeRole", "a mark without its word");
    return QLatin1String(name);
}

// Where the mark "word:value" of `word` lies in the joined marks: its start and its end, or
// {-1, -1} when the widget does not carry it.
std::pair<qsizetype, qsizetype> spanOf(QStringView marks, QLatin1String word)
{
    qsizetype from = 0;
    while (from < marks.size()) {
        qsizetype end = marks.indexOf(QLatin1Char(' '), from);
        if (end < 0)
            end = marks.size();
        const QStringView token = marks.mid(from, end - from);
        if (token.size() > word.size() && token.at(word.size()) == QLatin1Char(':') && token.startsWith(word))
            return {from, end};
        from = end + 1;
    }
    return {-1, -1};
}

// A property's change reaches the widget's colours only through a new polish; a mark the sheet
// has no rule for yet has the sheet built again, which polishes every widget anyway.
void mark(QWidget* widget, const char* name, const QString& value, bool newToSheet)
{
    if (newToSheet)
        ThemePalette::markAdded();
    const QLatin1String word = wordOf(name);
    QString marks = widget->property(ThemeRole::marksProperty).toString();
    const QString token = value.isEmpty() ? QString() : word + QLatin1Char(':') + value;
    const auto [start, end] = spanOf(marks, word);
    if (start >= 0) {
        if (QStringView(marks).mid(start, end - start) == token)
            return;
        if (token.isEmpty()) {
            // The mark goes with the space before it, or after it when it comes first.
            const qsizetype from = start > 0 ? start - 1 : start;
            marks.remove(from, (start > 0 || end == marks.size() ? end : end + 1) - from);
        } else {
            marks.replace(start, end - start, token);
        }
    } else {
        if (token.isEmpty())
            return;
        if (!marks.isEmpty())
            marks += QLatin1Char(' ');
        marks += token;
    }
    widget->setProperty(ThemeRole::marksProperty, marks);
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

void set(QWidget* widget, Role role)
{
    // A plain QWidget draws a style-sheet background only when asked to.
    if (role.name() == page || role.name() == box || role.name() == frame)
        widget->setAttribute(Qt::WA_StyledBackground);
    const QByteArray name(role.name().data(), qsizetype(role.name().size()));
    theme_role::mark(widget, property, QString::fromLatin1(name), ThemeMarks::noteRole(widget, name));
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

QString valueOf(const QWidget* widget, const char* name)
{
    const QString marks = widget->property(marksProperty).toString();
    const QLatin1String word = theme_role::wordOf(name);
    const auto [start, end] = theme_role::spanOf(marks, word);
    return start < 0 ? QString() : marks.mid(start + word.size() + 1, end - start - word.size() - 1);
}

QString selector(const char* property, const QString& value)
{
    return QStringLiteral("[%1~=\"%2:%3\"]").arg(QLatin1String(marksProperty), theme_role::wordOf(property), value);
}

QString toneName(const ColorRef& color)
{
    if (color.isKey())
        return color.keyName();
    return QStringLiteral("#%1").arg(color.resolve().rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace ThemeRole
