// The settings dialog frame and its display tab, offscreen over the window, as the main window
// opens it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/controller_registry.h"
#include "dialog/setting/button_segment_page.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/setting/setting_headline_view.h"
#include "dialog/setting_window_fixture.h"
#include "pages/main/main_logic.h"
#include "pages/setting/account_safety_logic.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/version_info_logic.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "utils/shared_prefs/pref_keys.h"
#include "widgets/radio_list_tile_super.h"

namespace {
namespace setting_dialog_test {

// Opens the settings dialog over the main window and follows it through its tabs, its ways of
// closing and the choices on its display tab. A test gets the dialog from openSetting, changes
// pages with tapTab and reads the result back from the segment bar, the headline's current page
// and the controller registry. Pages are rebuilt when a tab is tapped, while their controllers
// last as long as the dialog, so the tests track the two separately. Language and theme are
// checked in the stored settings, in the running application and in the events published.
class SettingDialogTest : public SettingWindowTest {
protected:
    // The index counts from 0, so the display tab is 2.
    static int selectedTab(SettingDialog* dialog)
    {
        return dialog->findChild<ButtonSegmentPage*>()->selectedIndex();
    }
    // Pages are told apart by object name, so no test needs their types.
    static QString pageName(SettingDialog* dialog) { return dialog->headline()->currentPage()->objectName(); }
    // True when none of the five controllers looked up here is registered; a single one left
    // behind makes it false.
    static bool noControllers()
    {
        const ControllerRegistry& registry = ControllerRegistry::instance();
        return !registry.find<SettingHeadlineLogic>() && !registry.find<SettingDisplayLogic>() &&
               !registry.find<AccountSafetyLogic>() &&
               !registry.find<BasicInfoLogic>() && !registry.find<VersionInfoLogic>();
    }
};

TEST_F(SettingDialogTest, EachOpeningStartsOnTheFirstTabAndClosingLetsItsControllersGo)
{
    QPointer<SettingDialog> dialog = openSetting();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->box()->size(), QSize(528, 416));
    EXPECT_EQ(selectedTab(dialog), 0);
    EXPECT_EQ(pageName(dialog), QStringLiteral("BasicInfoPage"));
    const QStringList titles = {QStringLiteral("基本信息"), QStringLiteral("账户设置"), QStringLiteral("显示设置"),
                                QStringLiteral("版本信息")};
    for (int i = 0; i < titles.size(); ++i) {
        auto* item = dialog->findChild<QPushButton*>(QStringLiteral("segment_item_%1").arg(i));
        EXPECT_EQ(item->text(), titles.at(i));
        // Four tabs of 132 pixels fill the box width of 528 exactly.
        EXPECT_EQ(item->size(), QSize(132, 30));
    }
    saveScreenshot(dialog->box(), QStringLiteral("setting_basic_dark_zh"));

    const QStringList pages = {QStringLiteral("AccountSafetyPage"), QStringLiteral("SettingDisplayPage"),
                               QStringLiteral("VersionInfoPage")};
    // The first page was checked above, so the list begins with tab 1 and is read at i - 1: tab 3
    // takes entry 2, VersionInfoPage.
    for (int i = 1; i <= 3; ++i) {
        tapTab(dialog, i);
        EXPECT_EQ(selectedTab(dialog), i);
        EXPECT_EQ(pageName(dialog), pages.at(i - 1));
    }
    // The version tab is showing now, yet the controllers of the tabs left behind must still be
    // registered.
    EXPECT_NE(ControllerRegistry::instance().find<SettingDisplayLogic>(), nullptr);
    EXPECT_NE(ControllerRegistry::instance().find<BasicInfoLogic>(), nullptr);
    EXPECT_NE(ControllerRegistry::instance().find<VersionInfoLogic>(), nullptr);

    dialog->findChild<QAbstractButton*>(QStringLiteral("dialog_close"))->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    // Asked twice: once when the dialog is hidden or gone, and again after the remaining events.
    // The controllers must not wait for a late deletion, nor come back through it.
    EXPECT_TRUE(noControllers());
    drainEvents();
    EXPECT_TRUE(noControllers());

    dialog = openSetting();
    // The old dialog stood on tab 3 when it closed; the new one must not inherit that.
    EXPECT_EQ(selectedTab(dialog), 0);
    EXPECT_EQ(pageName(dialog), QStringLiteral("BasicInfoPage"));
}

TEST_F(SettingDialogTest, RetappingTheSelectedTabRebuildsItsPageAndKeepsItsController)
{
    SettingDialog* dialog = openSetting();
    tapTab(dialog, 2);
    const QWidget* first = dialog->headline()->currentPage();
    const SettingDisplayLogic* display = ControllerRegistry::instance().find<SettingDisplayLogic>();
    ASSERT_NE(display, nullptr);
    // A guarded pointer shows that the old page was really deleted. Comparing addresses would not
    // do, as a new page may be given the address of the old one.
    QPointer<const QWidget> firstPage = first;
    tapTab(dialog, 2);
    EXPECT_EQ(selectedTab(dialog), 2);
    EXPECT_TRUE(firstPage.isNull());
    EXPECT_EQ(pageName(dialog), QStringLiteral("SettingDisplayPage"));

    // Away and back: the page is new, its controller the same one.
    tapTab(dialog, 0);
    // Asked while another tab is showing, so the controller must outlive the page that uses it.
    EXPECT_EQ(ControllerRegistry::instance().find<SettingDisplayLogic>(), display);
    tapTab(dialog, 2);
    EXPECT_EQ(ControllerRegistry::instance().find<SettingDisplayLogic>(), display);
}

TEST_F(SettingDialogTest, AClickOnTheBarrierClosesItAClickInTheBoxDoesNot)
{
    QPointer<SettingDialog> dialog = openSetting();
    // The box is centred over the window, and the window below is dimmed, not hidden: the
    // barrier is drawn inside it, since a see-through window shows black without a compositor.
    EXPECT_EQ(dialog->size(), QSize(528, 416));
    // Centres are rounded to whole pixels, so a small difference, 2 pixels over both axes
    // together, is allowed.
    EXPECT_LE((dialog->geometry().center() - window->geometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_TranslucentBackground));
    QPointer<QWidget> barrier = window->findChild<QWidget*>(QStringLiteral("setting_barrier"));
    ASSERT_TRUE(barrier && barrier->isVisible());
    EXPECT_EQ(barrier->geometry(), window->rect());

    // Sent to the native window at a point inside the 528 by 416 box, 264 being the middle of its
    // width, so Qt itself finds the widget under the pointer.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(264, 330));
    drainEvents();
    ASSERT_FALSE(!dialog || !dialog->isVisible());
    // A point in the window's corner, away from the centred box, so the barrier is what gets hit.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    EXPECT_TRUE(noControllers());
    // The barrier may be hidden or already deleted; both leave the window undimmed.
    EXPECT_TRUE(!barrier || !barrier->isVisible()) << "the window stayed dimmed";
}

TEST_F(SettingDialogTest, TheEndOfTheSessionClosesIt)
{
    // Not modal any more (a click outside must reach it), so a sign-out closes it by its event.
    QPointer<SettingDialog> dialog = openSetting();
    // A second tab is visited first, so that more than the opening page is in use when the session
    // ends.
    tapTab(dialog, 1);
    publish(EventLoginOutRefresh{});
    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    EXPECT_TRUE(noControllers());
}

TEST_F(SettingDialogTest, TheDisplayTabSwitchesLanguageAndSkinAndStoresThem)
{
    int languageEvents = 0;
    int nightEvents = 0;
    // The counters are declared before the context and the subscriptions, so they outlive both and
    // the handlers have valid references throughout.
    QObject context;
    EventSubscription language = subscribe<EventLanguage>(&context, [&](const EventLanguage&) { ++languageEvents; });
    EventSubscription night = subscribe<EventNight>(&context, [&](const EventNight&) { ++nightEvents; });

    SettingDialog* dialog = openSetting();
    tapTab(dialog, 2);
    // Finds the tile anew at each use, so no pointer is kept across a switch of language or theme.
    auto tile = [&](const char* name) { return dialog->findChild<RadioListTileSuper*>(QString::fromLatin1(name)); };
    EXPECT_TRUE(tile("setting_language_zh")->isChosen());
    EXPECT_TRUE(tile("setting_theme_dark")->isChosen());
    saveScreenshot(dialog->box(), QStringLiteral("setting_display_dark_zh"));

    // The chosen radio does nothing.
    QTest::mouseClick(tile("setting_language_zh"), Qt::LeftButton);
    drainEvents();
    // The tile for the current language was clicked, so no switch may be announced and the count
    // stays at 0.
    EXPECT_EQ(languageEvents, 0);

    QTest::mouseClick(tile("setting_language_en"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(PrefKeys::language.get(), 1);
    EXPECT_EQ(Translator::localeName(), QStringLiteral("en_US"));
    // Exactly one event for one switch; a second would make its subscribers do their work twice.
    EXPECT_EQ(languageEvents, 1);
    EXPECT_TRUE(tile("setting_language_en")->isChosen());
    // Every text of the dialog is English at once, but the two language names.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialog_title"))->text(), QStringLiteral("Settings"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("segment_item_2"))->text(), QStringLiteral("Display"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("setting_display_tip"))->text(),
              QStringLiteral("Tip: restart the app after switching modes for a better experience."));
    // Collects the texts of all labels on the page, so the checks below need no object names.
    QStringList shown;
    for (const QLabel* label : dialog->headline()->currentPage()->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(QStringLiteral("简体中文")));
    EXPECT_TRUE(shown.contains(QStringLiteral("English")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Display Language")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Light")));

    QTest::mouseClick(tile("setting_theme_light"), Qt::LeftButton);
    // The stored value is 1 for light and 2 for dark. It and the active theme are checked straight
    // after the click, while EventNight may come later and is waited for.
    EXPECT_EQ(SPUtil::instance().get(), 1);
    EXPECT_FALSE(ThemeUtils::isDark());
    ASSERT_TRUE(waitUntil([&] { return nightEvents == 1; }, 2000));
    drainEvents();
    EXPECT_TRUE(tile("setting_theme_light")->isChosen());
    saveScreenshot(dialog->box(), QStringLiteral("setting_display_light_en"));

    QTest::mouseClick(tile("setting_theme_dark"), Qt::LeftButton);
    EXPECT_EQ(SPUtil::instance().get(), 2);
    // The count runs on from the first switch, so 2 means one event for each.
    ASSERT_TRUE(waitUntil([&] { return nightEvents == 2; }, 2000));
    EXPECT_TRUE(ThemeUtils::isDark());
}

TEST_F(SettingDialogTest, TheTabShowsTheStoredChoices)
{
    struct Case {
        std::optional<int> topicColor;
        std::optional<int> language;
        const char* theme;
        const char* languageTile;
    };
    // For the theme, 1 alone gives light here: 0, 2 and no value all give dark. For the language,
    // 1 gives English, and 0 or no value gives Chinese. The case without values has to come first,
    // since the later ones write keys that stay for the rest of the loop.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "setting_theme_dark", "setting_language_zh"},
        {0, 0, "setting_theme_dark", "setting_language_zh"},
        {2, 1, "setting_theme_dark", "setting_language_en"},
        {1, 1, "setting_theme_light", "setting_language_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // Absent only in the first case: a fresh machine has neither key.
        if (c.topicColor)
            SPUtil::instance().setInt(*c.topicColor);
        if (c.language)
            PrefKeys::language.set(*c.language);
        QPointer<SettingDialog> dialog = openSetting();
        tapTab(dialog, 2);
        EXPECT_TRUE(dialog->findChild<RadioListTileSuper*>(QString::fromLatin1(c.theme))->isChosen());
        EXPECT_TRUE(dialog->findChild<RadioListTileSuper*>(QString::fromLatin1(c.languageTile))->isChosen());
        // Closed and drained before the next round, so the next dialog is built from the values
        // stored then.
        dialog->reject();
        drainEvents();
    }
}

}  // namespace setting_dialog_test
}  // namespace
