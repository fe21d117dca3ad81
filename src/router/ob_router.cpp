#include "router/ob_router.h"

#include <QThread>
#include <QThreadPool>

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

namespace {

// The splash and the login window are small windows of a fixed size. Qt spreads a large fill over
// up to one pooled thread per core, each started for a few dozen lines: for these windows that
// costs the start more than it saves. They paint with one helper thread; every other page, in a
// window that may fill a large screen, has the whole pool.
void sizePaintThreads(const QString& route)
{
    const bool small = route == QLatin1String("/") || route == QLatin1String("/login");
    QThreadPool::globalInstance()->setMaxThreadCount(small ? 1 : QThread::idealThreadCount());
}

}  // namespace

QWidget* OBRouter::create(const QString& name)
{
    for (const Route& route : getPages()) {
        if (route.name == name) {
            sizePaintThreads(name);
            return route.factory();
        }
    }
    return nullptr;
}
