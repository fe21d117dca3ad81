#include "widgets/theme_marks.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <QStringList>
#include <QWidget>

#include "common/color/ob_color_config.h"
#include "common/color/ob_theme_color.h"
#include "common/controls/color_ref.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace {
namespace theme_marks {

using Classes = std::set<QByteArray>;

// The marks the screens carry, known before any screen is built so the first sheet has their
// rules: a mark missing here still works, at the price of one more sheet.
constexpr const char* kKnown[] = {
#include "widgets/theme_marks_known.inc"
};

struct Marks {
    // A mark's property, its value (a role, or a colour's name), the classes that carry it.
    std::map<QByteArray, std::map<QString, Classes>> uses;
    // The marks noted that the list of known ones lacks, as its lines.
    QStringList unknown;
};

Marks& marks()
{
    static Marks all = [] {
        Marks known;
        for (const char* line : kKnown) {
            const QList<QByteArray> parts = QByteArray(line).split(' ');
            if (parts.size() == 3)
                known.uses[parts.at(1)][QString::fromLatin1(parts.at(2))].insert(parts.at(0));
        }
        return known;
    }();
    return all;
}

// The colour a mark names, in the theme in effect: a key of the table, or one of the design's
// fixed colours "#AARRGGBB".
QColor colourOf(const QString& tone)
{
    bool fixed = tone.size() == 9 && tone.startsWith(QLatin1Char('#'));
    const QRgb argb = fixed ? tone.mid(1).toUInt(&fixed, 16) : 0;
    return fixed ? QColor::fromRgba(argb) : OBThemeColor::instance().configColorOfText(tone);
}

QByteArray classOf(const QWidget* widget)
{
    QByteArray name(widget->metaObject()->className());
    // Qt's style sheets spell a class inside a namespace with dashes.
    name.replace(':', '-');
    return name;
}

// Whether the mark is new to the sheet: a role the sheet draws for each class, or a colour.
bool note(const QWidget* widget, const char* property, const QString& value, bool drawn)
{
    const QByteArray name = classOf(widget);
    if (!marks().uses[property][value].insert(name).second || !drawn)
        return false;
    marks().unknown << QStringLiteral("%1 %2 %3").arg(QLatin1String(name), QLatin1String(property), value);
    return true;
}

const Classes& carriers(const char* property, const QString& value)
{
    static const Classes none;
    const auto& uses = marks().uses;
    const auto byProperty = uses.find(property);
    if (byProperty == uses.end())
        return none;
    const auto byValue = byProperty->second.find(value);
    return byValue == byProperty->second.end() ? none : byValue->second;
}

// "QLabel[theme~="focus:KEY"]:focus, QPushButton[theme~="focus:KEY"]:focus" for the classes given.
QString selectors(const Classes& classes, const char* property, const QString& value, const QString& tail = {})
{
    QStringList list;
    for (const QByteArray& name : classes)
        list << QLatin1String(name) + ThemeRole::selector(property, value) + tail;
    return list.join(QStringLiteral(", "));
}

// What a control takes from a colour by each mark, and the state it takes it in.
struct ToneMark {
    const char* property;
    const char* state;
    const char* declaration;
};

constexpr ToneMark kToneMarks[] = {
    {ThemeRole::textProperty, "", "color: %1;"},
    {ThemeRole::backgroundProperty, "", "background-color: %1;"},
    {ThemeRole::borderProperty, "", "border: 1px solid %1;"},
    {ThemeRole::focusProperty, ":focus", "border-color: %1;"},
    {ThemeRole::disabledProperty, ":disabled", "color: %1;"},
    {ThemeRole::disabledBorderProperty, ":disabled", "border-color: %1;"},
};

// Buttons of these roles are outlined in their text colour while they have the focus.
constexpr const char* kFocusOutlined[] = {ThemeRole::dialog, ThemeRole::link, ThemeRole::prompt};

void appendFocusOutlines(QString& sheet, const QString& tone, const Classes& texts, const QString& colour)
{
    QStringList list;
    for (const char* role : kFocusOutlined) {
        for (const QByteArray& name : carriers(ThemeRole::property, QLatin1String(role))) {
            if (texts.count(name) > 0)
                list << QLatin1String(name) + ThemeRole::selector(ThemeRole::property, QLatin1String(role))
                            + ThemeRole::selector(ThemeRole::textProperty, tone) + QStringLiteral(":focus");
        }
    }
    if (!list.isEmpty())
        sheet += QStringLiteral("%1 { border: 1px solid %2; }\n").arg(list.join(QStringLiteral(", ")), colour);
}

void appendHandles(QString& sheet, const QString& tone, const Classes& areas, const QString& colour)
{
    for (const QByteArray& name : areas) {
        const QString area = QLatin1String(name) + ThemeRole::selector(ThemeRole::handleProperty, tone);
        sheet += QStringLiteral("%1 QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 30px; }\n"
                                "%1 QScrollBar:vertical { background: transparent; width: 6px; border: none; }\n"
                                "%1 QScrollBar::add-line:vertical, %1 QScrollBar::sub-line:vertical { height: 0; }\n"
                                "%1 QScrollBar::add-page:vertical, %1 QScrollBar::sub-page:vertical { background: none; }\n")
                     .arg(area, colour);
    }
}

}  // namespace theme_marks
}  // namespace

namespace ThemeMarks {

bool noteRole(const QWidget* widget, const QByteArray& role)
{
    // The other roles' rules name the classes they apply to themselves.
    const bool drawn = role == ThemeRole::page || role == ThemeRole::box
                       || std::any_of(std::begin(theme_marks::kFocusOutlined), std::end(theme_marks::kFocusOutlined),
                                      [&](const char* outlined) { return role == outlined; });
    return theme_marks::note(widget, ThemeRole::property, QString::fromLatin1(role), drawn);
}

bool noteTone(const QWidget* widget, const char* property, const QString& tone)
{
    return theme_marks::note(widget, property, tone, true);
}

QStringList knownMarks()
{
    QStringList lines;
    for (const char* line : theme_marks::kKnown)
        lines << QString::fromLatin1(line);
    return lines;
}

QStringList unknownMarks()
{
    return theme_marks::marks().unknown;
}

QString roleRules()
{
    const OBColorConfig c;
    QString sheet;
    const theme_marks::Classes& pages = theme_marks::carriers(ThemeRole::property, QLatin1String(ThemeRole::page));
    if (!pages.empty())
        sheet += QStringLiteral("%1 { background-color: %2; }\n")
                     .arg(theme_marks::selectors(pages, ThemeRole::property, QLatin1String(ThemeRole::page)),
                          c.COLOR_1E1F22_FFFFFF.name(QColor::HexRgb));
    const theme_marks::Classes& boxes = theme_marks::carriers(ThemeRole::property, QLatin1String(ThemeRole::box));
    if (!boxes.empty())
        sheet += QStringLiteral("%1 { border-radius: 2px; }\n")
                     .arg(theme_marks::selectors(boxes, ThemeRole::property, QLatin1String(ThemeRole::box)));
    return sheet;
}

QString toneRules()
{
    QString sheet;
    const auto& uses = theme_marks::marks().uses;
    for (const theme_marks::ToneMark& mark : theme_marks::kToneMarks) {
        const auto byProperty = uses.find(mark.property);
        if (byProperty == uses.end())
            continue;
        for (const auto& [tone, classes] : byProperty->second) {
            const QString colour = ControlPaint::css(theme_marks::colourOf(tone));
            sheet += QStringLiteral("%1 { %2 }\n")
                         .arg(theme_marks::selectors(classes, mark.property, tone, QLatin1String(mark.state)),
                              QLatin1String(mark.declaration).arg(colour));
            if (qstrcmp(mark.property, ThemeRole::textProperty) == 0)
                theme_marks::appendFocusOutlines(sheet, tone, classes, colour);
        }
    }
    const auto handles = uses.find(ThemeRole::handleProperty);
    if (handles != uses.end()) {
        for (const auto& [tone, classes] : handles->second)
            theme_marks::appendHandles(sheet, tone, classes, ControlPaint::css(theme_marks::colourOf(tone)));
    }
    return sheet;
}

}  // namespace ThemeMarks
