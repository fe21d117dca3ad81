#include "support/started_view.h"

#include <QApplication>

#include "common/color/theme_utils.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/theme_palette.h"

void applyProgramTheme()
{
    ThemePalette::install();
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
}

void StartedViewTest::SetUp()
{
    StartedAppTest::SetUp();
    if (HasFatalFailure())
        return;
    applyProgramTheme();
}

void StartedViewTest::TearDown()
{
    StartedAppTest::TearDown();
    ThemeUtils::resetForTest();
    qApp->setStyleSheet(QString());
}

void StartedViewTest::pairing(bool lightEnglish)
{
    SPUtil::instance().setInt(lightEnglish ? 1 : 2);
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
    Translator::setLocale(lightEnglish ? QStringLiteral("en") : QStringLiteral("zh"),
                          lightEnglish ? QStringLiteral("US") : QStringLiteral("CN"));
    publish(EventLanguage{});
    drainEvents();
}
