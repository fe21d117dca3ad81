#include "router/ob_router.h"

#include "pages/login/login_view.h"
#include "pages/main/main_view.h"
#include "pages/market/market_view.h"
#include "pages/mine/mine_view.h"
#include "pages/optional/optional_view.h"
#include "pages/splash/splash_view.h"
#include "pages/stock/stock_view.h"
#include "pages/trade/trade_view.h"

const QList<OBRouter::Route>& OBRouter::getPages()
{
    static const QList<Route> pages = {
        {QStringLiteral("/"), [] { return static_cast<QWidget*>(new SplashPage); }},
        {QStringLiteral("/login"), [] { return static_cast<QWidget*>(new LoginPage); }},
        {QStringLiteral("/main"), [] { return static_cast<QWidget*>(new MainPage); }},
        {QStringLiteral("/market"), [] { return static_cast<QWidget*>(new MarketPage); }},
        {QStringLiteral("/optional"), [] { return static_cast<QWidget*>(new OptionalPage); }},
        {QStringLiteral("/trade"), [] { return static_cast<QWidget*>(new TradePage); }},
        {QStringLiteral("/stock"), [] { return static_cast<QWidget*>(new StockPage); }},
        {QStringLiteral("/mine"), [] { return static_cast<QWidget*>(new MinePage); }},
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
