#include "router/my_app.h"

#include <QApplication>
#include <QLocale>

#include "common/app_services.h"
#include "common/color/theme_utils.h"
#include "common/stock_universe.h"
#include "router/app_window.h"
#include "router/ob_router.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translator.h"
#include "widgets/desktop_platform.h"
#include "widgets/ob_overlay.h"
#include "widgets/theme_palette.h"

int MyApp::run(int argc, char* argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QApplication::setApplicationName(QStringLiteral("Orbadesk"));
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    AppServices services;

    // The device's language until the splash applies the stored one; zh_CN where neither table has it.
    Translator::setLocale(QLocale::system());
    ThemePalette::install();
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());

    // The one universe of the run: the splash fills it, every screen reads it.
    StockUniverse::install(std::make_shared<StockUniverse>());

    int code = 0;
    {
        AppWindow window;
        OBOverlay overlay(&window);
        DesktopPlatform platform;
        Overlay::install(&overlay);
        Navigator::install(&window);
        Platform::install(&platform);
        window.pushRoute(OBRouter::kSplash);
        window.showCentred(QSize(620, 420));
        code = app.exec();
        Overlay::install(nullptr);
        Navigator::install(nullptr);
        Platform::install(nullptr);
    }
    SharedPrefs::sync();
    return code;
}
