#include "support/started_view.h"

#include <QApplication>

#include "common/color/theme_utils.h"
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
