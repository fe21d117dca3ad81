// A theme switch restyles the views that are shown: palette, style sheet and the colours that
// views and lists resolve when they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>

#include "common/color/ob_theme_color.h"
#include "common/color/theme_utils.h"
#include "common/controls/color_ref.h"
#include "support/probe_screen.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/shared_prefs/sp_util.h"
#include "widgets/ob_overlay.h"
#include "widgets/row_table_model.h"
#include "widgets/theme_palette.h"
#include "widgets/theme_role.h"

namespace {
namespace theme_switch_test {

struct Row {
    QString code;
    bool operator==(const Row&) const = default;
};

class ThemeSwitch : public StartedViewTest {
protected:
    // Switches to the stored choice `topicColor` and waits for the rebuild that follows.
    void switchTheme(int topicColor)
    {
        QObject context;
        bool rebuilt = false;
        QObject::connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, &context, [&] { rebuilt = true; });
        SPUtil::instance().setInt(topicColor);
        ThemeUtils::changeTheme();
        ASSERT_TRUE(waitUntil([&] { return rebuilt; }, 3000));
        drainEvents();
    }
};

TEST_F(ThemeSwitch, EveryShownViewTakesTheOtherThemesColours)
{
    ASSERT_TRUE(ThemeUtils::isDark());
    AppWindow window;
    OBOverlay overlay(&window);
    Navigator::install(&window);
    window.pushRoute(QStringLiteral("/market"));
    window.showCentred(QSize(620, 420));
    // A list beside the page, its colours resolved from the theme table when drawn.
    RowTableModel<Row> model([](const Row& r) { return r.code; },
                             {{QStringLiteral("代码"), Qt::AlignLeft, [](const Row& r) { return r.code; },
                               [](const Row&) { return OBThemeColor::instance().configColor("COLOR_F4B019_DD8A06"); }}});
    model.setRows({{"00700"}});
    QTableView list;
    ThemeRole::set(&list, ThemeRole::list);
    list.setModel(&model);
    list.show();
    drainEvents();

    QWidget* page = window.currentPage();
    ASSERT_TRUE(page);
    // The market page's first button takes the text colour of the theme.
    auto* title = page->findChild<QWidget*>(QStringLiteral("market_btn_0"));
    ASSERT_TRUE(title);
    const auto colours = [&] {
        return std::vector<QRgb>{title->palette().color(QPalette::WindowText).rgba(),
                                 page->palette().color(QPalette::Window).rgba(),
                                 list.palette().color(QPalette::Base).rgba(),
                                 model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color().rgba()};
    };
    EXPECT_EQ(colours(), (std::vector<QRgb>{0xFFFFFFFF, 0xFF1E1F22, 0xFF1E1F22, 0xFFF4B019}));
    saveScreenshot(&window, QStringLiteral("theme_dark_market"));

    switchTheme(1);
    EXPECT_EQ(colours(), (std::vector<QRgb>{0xFF222222, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFDD8A06}));
    overlay.toast(QStringLiteral("toast"));
    saveScreenshot(&window, QStringLiteral("theme_light_market"));

    // And back: the stored choice 2 is dark.
    switchTheme(2);
    EXPECT_EQ(colours(), (std::vector<QRgb>{0xFFFFFFFF, 0xFF1E1F22, 0xFF1E1F22, 0xFFF4B019}));
    Navigator::install(&navigator);
}

TEST_F(ThemeSwitch, TheRebuildAfterASwitchRedrawsEveryHostedViewWhole)
{
    ProbeView shown;
    shown.show();
    ProbeView hidden;
    drainEvents();
    shown.refreshed.clear();
    SPUtil::instance().setInt(1);
    ThemeUtils::changeTheme();
    drainEvents();
    // Palette and style sheet change at once; the views redraw what they resolved themselves
    // (pictures, texts) when the rebuild is asked for, 250 ms later.
    EXPECT_TRUE(shown.refreshed.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !shown.refreshed.isEmpty(); }, 3000));
    EXPECT_EQ(shown.refreshed, QStringList{QString()});
    EXPECT_EQ(hidden.refreshed, QStringList{QString()});
}

// A widget's marks are kept in the one property the sheet selects on, each once: a mark set again
// replaces its value there (a mark whose name begins another's, "off" and "offBorder", among
// them), and the sheet paints the new value.
TEST_F(ThemeSwitch, AMarkSetAgainIsReplacedInTheOneProperty)
{
    QLabel label(QStringLiteral("label"));
    label.show();
    ThemeRole::set(&label, ThemeRole::box);
    ThemeRole::setDisabledBorder(&label, ColorRef::fixed(0xFF010203));
    ThemeRole::setDisabled(&label, ColorRef::fixed(0xFF040506));
    ThemeRole::setText(&label, ColorRef::fixed(0xFF112233));
    drainEvents();
    EXPECT_EQ(label.palette().color(QPalette::WindowText).rgba(), 0xFF112233u);

    ThemeRole::setDisabled(&label, ColorRef::fixed(0xFF070809));
    ThemeRole::setText(&label, ColorRef::fixed(0xFF445566));
    ThemeRole::set(&label, ThemeRole::text);
    drainEvents();
    EXPECT_EQ(label.palette().color(QPalette::WindowText).rgba(), 0xFF445566u);
    // Beside the marks, the theme the label was styled in, which every widget carries.
    QList<QByteArray> own = label.dynamicPropertyNames();
    own.removeIf([](const QByteArray& name) { return name.startsWith("_q_"); });
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (QList<QByteArray>{ThemeRole::marksProperty, ThemePalette::modeProperty}));
    QStringList marks = label.property(ThemeRole::marksProperty).toString().split(QLatin1Char(' '));
    marks.sort();
    EXPECT_EQ(marks, (QStringList{QStringLiteral("off:#FF070809"), QStringLiteral("offBorder:#FF010203"),
                                  QStringLiteral("role:text"), QStringLiteral("text:#FF445566")}));
    const std::pair<const char*, QString> values[] = {
        {ThemeRole::property, QStringLiteral("text")},
        {ThemeRole::textProperty, QStringLiteral("#FF445566")},
        {ThemeRole::disabledProperty, QStringLiteral("#FF070809")},
        {ThemeRole::disabledBorderProperty, QStringLiteral("#FF010203")},
        {ThemeRole::backgroundProperty, QString()},
    };
    for (const auto& [name, value] : values)
        EXPECT_EQ(ThemeRole::valueOf(&label, name), value) << name;
}

// A switch restyles the widgets shown at once and sets the others aside: a page hidden behind
// another takes the new theme's colours the moment it is shown, before any step of the restyle
// that follows the switch has run, and every one of them shortly after.
TEST_F(ThemeSwitch, APageSetAsideTakesTheNewColoursWhenShown)
{
    ASSERT_TRUE(ThemeUtils::isDark());
    QStackedWidget stack;
    QLabel* pages[3];
    for (QLabel*& page : pages) {
        page = new QLabel(QStringLiteral("page"));
        ThemeRole::set(page, ThemeRole::page);
        ThemeRole::setText(page, ColorRef::key("#COLOR_C5CDD8_222222"));
        stack.addWidget(page);
    }
    // Each page polished once, in the dark theme.
    stack.show();
    for (QLabel* page : pages) {
        stack.setCurrentWidget(page);
        drainEvents();
    }
    stack.setCurrentWidget(pages[0]);
    drainEvents();
    ASSERT_EQ(pages[1]->palette().color(QPalette::WindowText).rgba(), 0xFFC5CDD8u);

    // The sheet holds both themes: the switch leaves it as it is.
    const QString sheet = qApp->styleSheet();
    SPUtil::instance().setInt(1);
    ThemeUtils::changeTheme();
    EXPECT_EQ(qApp->styleSheet(), sheet);
    EXPECT_EQ(pages[0]->palette().color(QPalette::WindowText).rgba(), 0xFF222222u) << "shown";
    EXPECT_TRUE(ThemePalette::restylePending());
    stack.setCurrentWidget(pages[1]);
    EXPECT_EQ(pages[1]->palette().color(QPalette::WindowText).rgba(), 0xFF222222u) << "shown after the switch";
    EXPECT_EQ(pages[1]->palette().color(QPalette::Window).rgba(), 0xFFFFFFFFu) << "shown after the switch";
    ASSERT_TRUE(waitUntil([] { return !ThemePalette::restylePending(); }, 3000));
    EXPECT_EQ(pages[2]->palette().color(QPalette::WindowText).rgba(), 0xFF222222u) << "still hidden";
}

// The theme's sheet names only roles of the one list (a screen's own rules spell theirs by hand),
// and carries the rules of both themes, each for the widgets styled in its theme.
TEST_F(ThemeSwitch, TheSheetNamesListedRolesAndBothThemes)
{
    const QString sheet = ThemePalette::styleSheet();
    QStringList unknown;
    static const QRegularExpression roleWord(QStringLiteral("role:(\\w+)"));
    for (auto it = roleWord.globalMatch(sheet); it.hasNext();) {
        const QString role = it.next().captured(1);
        if (std::none_of(std::begin(ThemeRole::kRoles), std::end(ThemeRole::kRoles),
                         [&](const char* listed) { return role == QLatin1String(listed); }))
            unknown << role;
    }
    unknown.removeDuplicates();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(QLatin1Char(' ')).toStdString();
    // The menus' ground in each theme, each gated by its theme.
    EXPECT_TRUE(sheet.contains(QStringLiteral("QMenu[themeMode=\"dark\"] { background-color: #1e1f22;")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("QMenu[themeMode=\"light\"] { background-color: #ffffff;")));
}

}  // namespace theme_switch_test
}  // namespace
