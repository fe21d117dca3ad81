/*
 * Looks up a page by route name and builds a fresh one on every request, keeping no reference to
 * it. AppWindow calls create on a push and createAhead to build a page before it is needed.
 */
#include "router/ob_router.h"

#include "pages/login/login_view.h"
#include "pages/main/main_view.h"
#include "pages/market/market_view.h"
#include "pages/mine/mine_view.h"
#include "pages/optional/optional_view.h"
#include "pages/splash/splash_view.h"
#include "pages/stock/stock_view.h"
#include "pages/trade/trade_view.h"
#include "widgets/screen_host_core.h"

const QList<OBRouter::Route>& OBRouter::getPages()
{
    // The list holds functions, not pages, so filling it on the first call constructs no page.
    // Names should be unique, as the searches stop at the first match.
    static const QList<Route> pages = {
        {.name = QStringLiteral("/"), .factory = [] { return static_cast<QWidget*>(new SplashPage); }},
        {.name = QStringLiteral("/login"),
         .factory = [] { return static_cast<QWidget*>(new LoginPage); },
         .aheadFactory = [] { return static_cast<QWidget*>(new LoginPage(nullptr, ScreenHostCore::StartAt::FirstShow)); }},
        {.name = QStringLiteral("/main"), .factory = [] { return static_cast<QWidget*>(new MainPage); }},
        {.name = QStringLiteral("/market"), .factory = [] { return static_cast<QWidget*>(new MarketPage); }},
        {.name = QStringLiteral("/optional"), .factory = [] { return static_cast<QWidget*>(new OptionalPage); }},
        {.name = QStringLiteral("/trade"), .factory = [] { return static_cast<QWidget*>(new TradePage); }},
        {.name = QStringLiteral("/stock"), .factory = [] { return static_cast<QWidget*>(new StockPage); }},
        {.name = QStringLiteral("/mine"), .factory = [] { return static_cast<QWidget*>(new MinePage); }},
    };
    return pages;
}

QWidget* OBRouter::create(const QString& name)
{
    for (const Route& route : getPages()) {
        if (route.name == name) {
            return route.factory();
        }
    }
    return nullptr;
}

QWidget* OBRouter::createAhead(const QString& name)
{
    for (const Route& route : getPages()) {
        // A known route without an aheadFactory also ends in nullptr; AppWindow then prepares
        // nothing and the later push builds the page through create.
        if (route.name == name && route.aheadFactory)
            return route.aheadFactory();
    }
    return nullptr;
}
