#include "widgets/theme_marks.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <QStringList>
#include <QWidget>

#include "common/color/ob_color_config.h"
#include "common/controls/color_ref.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace {
namespace theme_marks {

using Classes = std::set<QByteArray>;

// The marks the screens carry, kept by hand from what the whole-program test of the theme lists:
// a mark missing here still works, at the price of one more sheet.
constexpr const char* kKnown[] = {
    "DialogButton themeBack #COLOR_34393F_AAADB3",
    "DialogButton themeBack #COLOR_F4B019_F2BE49",
    "DialogButton themeBack #FFF4B019",
    "DialogButton themeRole prompt",
    "DialogButton themeText #FF222222",
    "DialogButton themeText #FFFFFFFF",
    "FinanceOptionPopPage themeBack COLOR_2A2E34_F7F9FB",
    "FinanceOptionPopPage themeText COLOR_EEEEEE_222222",
    "FlowOptionPage themeBack COLOR_2A2E34_F7F9FB",
    "FlowOptionPage themeText COLOR_EEEEEE_222222",
    "MarketPage themeRole page",
    "MyEmailSendCodePage themeBorder #FF2992E4",
    "MyEmailSendCodePage themeOff #COLOR_284B66_C9E0F6",
    "MyEmailSendCodePage themeOffBorder #COLOR_284B66_C9E0F6",
    "MyEmailSendCodePage themeText #FF2992E4",
    "MyPopListPage themeBack COLOR_2A2E34_F7F9FB",
    "MyPopListPage themeText #COLOR_FFFFFF_222222",
    "OptionHistoryPage themeRole page",
    "OptionTradePage themeRole page",
    "OptionalPage themeRole page",
    "QCheckBox themeText COLOR_EEEEEE_222222",
    "QLabel themeBack #COLOR_292623_FDF8F2",
    "QLabel themeBack #FFF4B019",
    "QLabel themeBorder #COLOR_4F535A_B9B9B9",
    "QLabel themeBorder #FFF4B019",
    "QLabel themeRole box",
    "QLabel themeText #COLOR_67737D_A5ADB5",
    "QLabel themeText #COLOR_C5CDD8_222222",
    "QLabel themeText #COLOR_C5CDD8_555555",
    "QLabel themeText #COLOR_FCBD31_DD8A06",
    "QLabel themeText #COLOR_FFFFFF_222222",
    "QLabel themeText #FF00BD9A",
    "QLabel themeText #FF222222",
    "QLabel themeText #FF27BB81",
    "QLabel themeText #FF67737D",
    "QLabel themeText #FF999999",
    "QLabel themeText #FFC5CDD8",
    "QLabel themeText #FFCD961B",
    "QLabel themeText #FFEEEEEE",
    "QLabel themeText #FFF25B5B",
    "QLabel themeText #FFF4B019",
    "QLabel themeText #FFFB5B51",
    "QLabel themeText #FFFCBD31",
    "QLabel themeText #FFFFFFFF",
    "QLabel themeText COLOR_67737D_8D9CAC",
    "QLabel themeText COLOR_8D9CAC_666666",
    "QLabel themeText COLOR_A1ADBA_818B95",
    "QLabel themeText COLOR_EEEEEE_222222",
    "QLabel themeText COLOR_FB5B51_E14137",
    "QLabel themeText COLOR_FFFFFF_2222222",
    "QLabel themeText COLOR_FFFFFF_555555",
    "QLineEdit themeBorder #COLOR_4F535A_B9B9B9",
    "QLineEdit themeBorder COLOR_323436_B9B9B9",
    "QLineEdit themeFocus #FFC29B46",
    "QLineEdit themeText #FF222222",
    "QLineEdit themeText COLOR_EEEEEE_222222",
    "QLineEdit themeText COLOR_FFFFFF_2222222",
    "QListView themeBack COLOR_1E1F22_FFFFFF",
    "QListView themeHandle COLOR_2A2E34_DDE1E6",
    "QListView themeText COLOR_EEEEEE_222222",
    "QListWidget themeBack COLOR_2A2E34_F7F9FB",
    "QListWidget themeText #COLOR_C5CDD8_555555",
    "QListWidget themeText #COLOR_FFFFFF_222222",
    "QListWidget themeText COLOR_EEEEEE_222222",
    "QPlainTextEdit themeText COLOR_EEEEEE_222222",
    "QPushButton themeBack #COLOR_2A2E34_F9F0E5",
    "QPushButton themeBack #COLOR_34393F_AAADB3",
    "QPushButton themeBack #COLOR_F4B019_F2BE49",
    "QPushButton themeBack #FF00BD9A",
    "QPushButton themeBack #FF1E1F22",
    "QPushButton themeBack #FF7D6837",
    "QPushButton themeBack #FFF4B019",
    "QPushButton themeBack #FFFB5B51",
    "QPushButton themeBack #FFFCBD31",
    "QPushButton themeBack COLOR_1E1F22_FFFFFF",
    "QPushButton themeBorder #COLOR_4F535A_B9B9B9",
    "QPushButton themeBorder #COLOR_FCBD31_DD8A06",
    "QPushButton themeBorder #FF1E6FAF",
    "QPushButton themeBorder #FF2992E4",
    "QPushButton themeBorder #FFF4B019",
    "QPushButton themeBorder #FFFB5B51",
    "QPushButton themeBorder COLOR_1E6FAF_2992E4",
    "QPushButton themeBorder COLOR_292D32_EEF1F3",
    "QPushButton themeBorder COLOR_323436_B9B9B9",
    "QPushButton themeBorder COLOR_8D9CAC_666666",
    "QPushButton themeBorder COLOR_FB5B51_E14137",
    "QPushButton themeFocus #FF2992E4",
    "QPushButton themeFocus COLOR_EEEEEE_222222",
    "QPushButton themeOff #COLOR_284B66_C9E0F6",
    "QPushButton themeOff #COLOR_4F535A_B9B9B9",
    "QPushButton themeOff #COLOR_5C5034_EDD5A1",
    "QPushButton themeOff #COLOR_7C3C38_F7DBDA",
    "QPushButton themeOff #FF284B66",
    "QPushButton themeOff #FF5C5034",
    "QPushButton themeOffBorder #COLOR_284B66_C9E0F6",
    "QPushButton themeOffBorder #COLOR_4F535A_B9B9B9",
    "QPushButton themeOffBorder #COLOR_5C5034_EDD5A1",
    "QPushButton themeOffBorder #COLOR_7C3C38_F7DBDA",
    "QPushButton themeOffBorder #FF284B66",
    "QPushButton themeOffBorder #FF5C5034",
    "QPushButton themeRole dialog",
    "QPushButton themeRole link",
    "QPushButton themeRole prompt",
    "QPushButton themeText #COLOR_67737D_A5ADB5",
    "QPushButton themeText #COLOR_C5CDD8_555555",
    "QPushButton themeText #COLOR_FCBD31_DD8A06",
    "QPushButton themeText #FF222222",
    "QPushButton themeText #FF2992E4",
    "QPushButton themeText #FFF4B019",
    "QPushButton themeText #FFFB5B51",
    "QPushButton themeText #FFFCBD31",
    "QPushButton themeText #FFFFFFFF",
    "QPushButton themeText COLOR_1E6FAF_2992E4",
    "QPushButton themeText COLOR_EEEEEE_222222",
    "QPushButton themeText COLOR_FB5B51_E14137",
    "QTableView themeBack COLOR_1E1F22_FFFFFF",
    "QTableWidget themeText COLOR_EEEEEE_222222",
    "QTextBrowser themeBack COLOR_1E1F22_FFFFFF",
    "QTextBrowser themeText COLOR_EEEEEE_222222",
    "QToolButton themeText #COLOR_C5CDD8_555555",
    "QToolButton themeText COLOR_EEEEEE_222222",
    "QWidget themeBack #COLOR_FCBD31_DD8A06",
    "QWidget themeBack #FF292D32",
    "QWidget themeBack #FFF4B019",
    "QWidget themeBack #FFFCBD31",
    "QWidget themeBack COLOR_111111_EEF1F3",
    "QWidget themeBack COLOR_1E1F22_FFFFFF",
    "QWidget themeBack COLOR_292D32_EEF1F3",
    "QWidget themeBack COLOR_2A2E34_F7F9FB",
    "QWidget themeBorder #COLOR_4F535A_B9B9B9",
    "QWidget themeBorder #FFC29B46",
    "QWidget themeBorder COLOR_292D32_EEF1F3",
    "QWidget themeBorder COLOR_393F48_E3EDF5",
    "QWidget themeRole box",
    "QWidget themeRole page",
    "ResetPwdField themeBorder #COLOR_4F535A_B9B9B9",
    "ResetPwdField themeFocus #FFC29B46",
    "ResetPwdField themeOffBorder #FF323436",
    "ResetPwdField themeText #COLOR_FFFFFF_222222",
    "StockPage themeRole page",
    "TZMinuteLineChart themeRole page",
    "TradePage themeRole page",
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

// The colour a mark names: a key of the table, or one of the design's fixed colours "#AARRGGBB".
ColorRef colourOf(const QString& tone)
{
    bool fixed = tone.size() == 9 && tone.startsWith(QLatin1Char('#'));
    const QRgb argb = fixed ? tone.mid(1).toUInt(&fixed, 16) : 0;
    return fixed ? ColorRef::fixed(argb) : ColorRef::key(tone);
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
            const QString colour = ControlPaint::css(theme_marks::colourOf(tone).resolve());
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
            theme_marks::appendHandles(sheet, tone, classes, ControlPaint::css(theme_marks::colourOf(tone).resolve()));
    }
    return sheet;
}

}  // namespace ThemeMarks
