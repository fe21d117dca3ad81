/*
 * Puts the program's theme and language in place for tests that look at real widgets. The theme
 * choice is stored first, then applied, then the locale is set; a window is built only after that.
 * StartedViewTest adds this to a started application and can change the look while it runs.
 */
#include "support/started_view.h"

#include <QApplication>
#include <QLocale>

#include "common/color/theme_utils.h"
#include "router/app_window.h"
#include "support/test_support.h"
#include "utils/common/navigator.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/theme_palette.h"

void applyProgramTheme()
{
    ThemePalette::install();
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
}

void startInLook(int theme, bool english)
{
    SPUtil::instance().setInt(theme);
    applyProgramTheme();
    Translator::setLocale(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                  : QLocale(QLocale::Chinese, QLocale::China));
}

std::unique_ptr<AppWindow> windowInLook(const QString& route, int theme, bool english)
{
    startInLook(theme, english);
    auto window = std::make_unique<AppWindow>();
    // Installed before the push, so navigation started while the page opens goes to this window.
    // The caller owns the window.
    Navigator::install(window.get());
    window->pushRoute(route);
    return window;
}

void StartedViewTest::SetUp()
{
    StartedAppTest::SetUp();
    // A fatal assertion leaves only the function it is in, so the base's failure has to be checked
    // here.
    if (HasFatalFailure())
        return;
    applyProgramTheme();
}

void StartedViewTest::TearDown()
{
    StartedAppTest::TearDown();
    ThemeUtils::resetForTest();
    // The style sheet belongs to the application object, which outlives the test, and would carry
    // over into the next one.
    qApp->setStyleSheet(QString());
}

void StartedViewTest::switchTo(bool light, bool english)
{
    SPUtil::instance().setInt(light ? 1 : 2);
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
    Translator::setLocale(english ? QStringLiteral("en") : QStringLiteral("zh"),
                          english ? QStringLiteral("US") : QStringLiteral("CN"));
    // Published after both theme and locale have changed, so listeners that redraw on either event
    // find the final state.
    publish(EventLanguage{});
    publish(EventNight{});
    drainEvents();
}
