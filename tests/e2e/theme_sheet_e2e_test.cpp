// A theme switched live, as a user switches it in the settings: every control of the window takes
// the colours of the table for its marks, shown or hidden, and Qt's own menus read a disabled
// entry as disabled in both themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "common/color/ob_theme_color.h"
#include "common/color/theme_utils.h"
#include "e2e/program_fixture.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "widgets/theme_marks.h"
#include "widgets/theme_palette.h"
#include "widgets/theme_role.h"

namespace {
namespace theme_sheet_e2e_test {

constexpr int kThemeWait = 15000;

// The colour a mark names in the theme in effect: a key of the table, or a fixed "#AARRGGBB".
QColor sheetColour(const QString& tone)
{
    if (tone.startsWith(QLatin1Char('#')) && !tone.contains(QLatin1String("COLOR")))
        return QColor::fromRgba(tone.mid(1).toUInt(nullptr, 16));
    return OBThemeColor::instance().configColorOfText(tone);
}

// The pixel of `part` that stands out most from `ground`: a glyph's inked middle, drawn in the
// text's own colour.
QColor inkIn(const QImage& image, QRect part, QColor ground)
{
    QColor ink = ground;
    int farthest = -1;
    part = part.intersected(image.rect());
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                                 + std::abs(c.blue() - ground.blue());
            if (distance > farthest) {
                farthest = distance;
                ink = c;
            }
        }
    return ink;
}

bool closeTo(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
}

std::string describe(const QWidget* widget)
{
    const QString described = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    return described.toStdString();
}

// Writes the list of the known marks again with `added`: its opening comment as it is, then every
// line, sorted, once.
bool writeKnownMarks(const QStringList& added)
{
    QFile file(QStringLiteral(ORBADESK_THEME_MARKS_LIST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList comment;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("//")))
            break;
        comment << line;
    }
    file.close();
    QStringList marks = ThemeMarks::knownMarks() + added;
    marks.sort();
    marks.removeDuplicates();
    QStringList lines = comment;
    for (const QString& mark : marks)
        lines << QStringLiteral("\"%1\",").arg(mark);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    return file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
}

class ThemeSheetE2E : public ProgramTest {
protected:
    // The theme chosen on the display tab of the settings, which are closed again once every
    // screen has been redrawn.
    void chooseTheme(const char* choice)
    {
        ASSERT_NO_FATAL_FAILURE(chooseInSettings(2, QString::fromLatin1(choice)));
        // The controls set aside (hidden pages and tabs) take the theme in steps after the switch.
        ASSERT_TRUE(waitUntil([] { return !ThemePalette::restylePending(); }, kThemeWait)) << "controls set aside wait still";
        ASSERT_NO_FATAL_FAILURE(closeSettings());
        drainEvents();
    }

    // Every widget of the program holds no style sheet of its own, and each marked one shows the
    // table's colours of the theme in effect: its text, background and outline.
    void expectEveryWidgetInTheTable(const char* when)
    {
        int checked = 0;
        int hidden = 0;
        // Drawing a widget may let a closed pop-up go meanwhile.
        QList<QPointer<QWidget>> widgets;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            widgets << top;
            for (QWidget* child : top->findChildren<QWidget*>())
                widgets << child;
        }
        {
            for (QWidget* w : widgets) {
                if (!w)
                    continue;
                EXPECT_TRUE(w->styleSheet().isEmpty()) << when << ": " << describe(w) << " holds a sheet of its own";
                const QString text = ThemeRole::valueOf(w, ThemeRole::textProperty);
                const QString back = ThemeRole::valueOf(w, ThemeRole::backgroundProperty);
                const QString border = ThemeRole::valueOf(w, ThemeRole::borderProperty);
                if (text.isEmpty() && back.isEmpty() && border.isEmpty())
                    continue;
                ++checked;
                if (!w->isVisible())
                    ++hidden;
                w->ensurePolished();
                if (!text.isEmpty() && w->isEnabled()) {
                    EXPECT_EQ(w->palette().color(QPalette::Active, w->foregroundRole()).rgb(), sheetColour(text).rgb())
                        << when << ": the text of " << describe(w) << " (" << text.toStdString() << ")";
                }
                if ((back.isEmpty() && border.isEmpty()) || w->width() < 1 || w->height() < 1)
                    continue;
                const QImage shown = w->grab().toImage();
                if (!back.isEmpty() && sheetColour(back).alpha() == 255) {
                    const QImage inside = border.isEmpty() ? shown : shown.copy(shown.rect().adjusted(2, 2, -2, -2));
                    if (!inside.isNull()) {
                        EXPECT_EQ(QColor(mostPaintedRgb(inside)).rgb(), sheetColour(back).rgb())
                            << when << ": the background of " << describe(w) << " (" << back.toStdString() << ")";
                    }
                }
                if (!border.isEmpty() && w->isEnabled() && !w->hasFocus() && shown.height() > 4) {
                    EXPECT_EQ(shown.pixelColor(0, shown.height() / 2).rgb(), sheetColour(border).rgb())
                        << when << ": the outline of " << describe(w) << " (" << border.toStdString() << ")";
                }
            }
        }
        // The main window, its rails and lists, and the record pages set aside behind their tabs.
        EXPECT_GT(checked, 100) << when;
        EXPECT_GT(hidden, 10) << when;
    }

    // The search field's menu, as a right click opens it: a disabled entry (the undo of an empty
    // field) is drawn in the table's quiet colour, an enabled one (the paste) in the text colour.
    void expectMenuReadsDisabledEntries(const char* when)
    {
        auto* search = visibleAs<QLineEdit>(QStringLiteral("main_search_field"));
        ASSERT_NE(search, nullptr);
        // Something to paste, so the menu of the empty field has an enabled entry beside the
        // disabled ones.
        QGuiApplication::clipboard()->setText(QStringLiteral("00700"));
        QTest::mouseClick(search, Qt::RightButton, Qt::NoModifier, search->rect().center());
        QMenu* menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
        drainEvents();
        QAction* disabled = nullptr;
        QAction* enabled = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (!action->isEnabled() && !disabled)
                disabled = action;
            if (action->isEnabled() && !enabled)
                enabled = action;
        }
        ASSERT_TRUE(disabled && enabled) << when << ": the menu has no disabled and enabled entries";
        const QImage shown = menu->grab().toImage();
        const QColor ground = OBThemeColor::instance().configColor("COLOR_1E1F22_FFFFFF");
        EXPECT_EQ(QColor(mostPaintedRgb(shown)).rgb(), ground.rgb()) << when << ": the menu's ground";
        const QColor quiet = OBThemeColor::instance().configColor("COLOR_67737D_ADB5BE");
        const QColor text = OBThemeColor::instance().configColor("COLOR_FFFFFF_2222222");
        const QColor off = inkIn(shown, menu->actionGeometry(disabled), ground);
        const QColor on = inkIn(shown, menu->actionGeometry(enabled), ground);
        EXPECT_TRUE(closeTo(off, quiet)) << when << ": \"" << disabled->text().toStdString() << "\" is drawn in "
                                      << off.name().toStdString() << ", not " << quiet.name().toStdString();
        EXPECT_TRUE(closeTo(on, text)) << when << ": \"" << enabled->text().toStdString() << "\" is drawn in "
                                    << on.name().toStdString() << ", not " << text.name().toStdString();
        saveScreenshot(menu, QStringLiteral("theme_menu_%1").arg(QString::fromLatin1(when)));
        menu->close();
        drainEvents();
    }
};

TEST_F(ThemeSheetE2E, ALiveSwitchGivesEveryControlTheTablesColoursShownOrHidden)
{
    signIn();
    // The trade page with every record tab built (the positions and the history set aside behind
    // the orders), every other page, then the market: the others are hidden, built before the switch.
    showPage(3);
    ASSERT_NE(waitFor(QStringLiteral("position_list")), nullptr);
    for (const int page : {4, 1, 2, 0})
        showPage(page);
    drainEvents();
    ASSERT_TRUE(ThemeUtils::isDark());
    ASSERT_NO_FATAL_FAILURE(expectEveryWidgetInTheTable("dark"));
    ASSERT_NO_FATAL_FAILURE(expectMenuReadsDisabledEntries("dark"));

    ASSERT_NO_FATAL_FAILURE(chooseTheme("setting_theme_light"));
    ASSERT_FALSE(ThemeUtils::isDark());
    ASSERT_NO_FATAL_FAILURE(expectEveryWidgetInTheTable("light"));
    ASSERT_NO_FATAL_FAILURE(expectMenuReadsDisabledEntries("light"));
    saveScreenshot(&window(), QStringLiteral("theme_sheet_light_market"));
    showPage(3);
    saveScreenshot(&window(), QStringLiteral("theme_sheet_light_trade"));

    ASSERT_NO_FATAL_FAILURE(chooseTheme("setting_theme_dark"));
    // Shot before the colour check: it grabs hidden widgets too, and a grab of a hidden row leaves
    // its room in the order form's layout until the next layout pass.
    saveScreenshot(&window(), QStringLiteral("theme_sheet_dark_trade"));
    ASSERT_NO_FATAL_FAILURE(expectEveryWidgetInTheTable("dark again"));

    // Every mark of the screens walked was known before they were built, so the sheet was set at
    // the start alone, never again as a screen came (a switch restyles the widgets, the sheet
    // stays). Asked to, the test writes the marks it met into the list instead.
    const QStringList missing = ThemeMarks::unknownMarks();
    if (!qEnvironmentVariableIsEmpty("ORBADESK_WRITE_THEME_MARKS")) {
        ASSERT_TRUE(writeKnownMarks(missing)) << ORBADESK_THEME_MARKS_LIST;
        return;
    }
    EXPECT_TRUE(missing.isEmpty()) << "marks missing from " << ORBADESK_THEME_MARKS_LIST
                                   << " (ORBADESK_WRITE_THEME_MARKS=1 writes them):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

}  // namespace theme_sheet_e2e_test
}  // namespace
