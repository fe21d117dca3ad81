#include "router/my_app.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "common/app_services.h"
#include "common/color/theme_utils.h"
#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "router/app_window.h"
#include "router/ob_router.h"
#include "utils/common/run_settings.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translator.h"
#include "widgets/desktop_platform.h"
#include "widgets/ob_overlay.h"
#include "widgets/theme_palette.h"

namespace {
namespace my_app {

// Ends the process once the page of `route` has been painted the first time, without tearing
// anything down, so that the time, CPU and peak memory of a measured start are the start's alone.
void exitOncePainted(AppWindow& window, const QString& route)
{
    class ExitOnPaint final : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                // Once this paint has been flushed to the window.
                QTimer::singleShot(0, this, [] {
                    std::fflush(stdout);
                    std::fflush(stderr);
                    std::_Exit(0);
                });
            }
            return QObject::eventFilter(watched, event);
        }
    };
    const auto watch = [route](QWidget* page, const QString& pushed) {
        if (pushed == route)
            page->installEventFilter(new ExitOnPaint(page));
    };
    if (window.currentRoute() == route)
        watch(window.currentPage(), route);
    QObject::connect(&window, &AppWindow::routePushed, &window, watch);
}

}  // namespace my_app
}  // namespace

int MyApp::run(int argc, char* argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QApplication::setApplicationName(QStringLiteral("Orbadesk"));
    // The environment's switches are read here alone; the code below reads the installed copy.
    const RunSettings settings = RunSettings::fromEnvironment();
    RunSettings::install(settings);
    QApplication app(argc, argv);
    AppServices services;
    int code = 0;
    {
        MyApp program;
        if (!settings.exitAtRoute.isEmpty())
            my_app::exitOncePainted(program.window(), settings.exitAtRoute);
        code = app.exec();
    }
    SharedPrefs::sync();
    return code;
}

MyApp::MyApp(Platform* platform)
{
    // In a member of a global class, where the macro's declaration of the initialiser belongs.
    static const bool assetsLoaded = [] {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(assetsLoaded);
    // The device's language until the splash applies the stored one; zh_CN where neither table has it.
    Translator::setLocale(QLocale::system());
    ThemePalette::install();
    ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());

    // The one universe of the run: the splash fills it, every screen reads it.
    StockUniverse::install(std::make_shared<StockUniverse>());
    // The market's time as the servers' replies state it, for every screen that asks.
    m_marketClock = std::make_unique<MarketClock>();
    m_marketClock->listen();
    MarketClock::install(m_marketClock.get());

    if (!platform) {
        m_desktop = std::make_unique<DesktopPlatform>();
        platform = m_desktop.get();
    }
    m_window = std::make_unique<AppWindow>();
    m_overlay = std::make_unique<OBOverlay>(m_window.get());
    Overlay::install(m_overlay.get());
    Navigator::install(m_window.get());
    Platform::install(platform);
    m_window->pushRoute(OBRouter::kSplash);
    m_window->showCentred(QSize(620, 420));
}

MyApp::~MyApp()
{
    Overlay::install(nullptr);
    Navigator::install(nullptr);
    Platform::install(nullptr);
    m_overlay.reset();
    m_window.reset();
    MarketClock::install(nullptr);
}
