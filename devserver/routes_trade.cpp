// The demo user's trade records, order rules and algorithmic orders.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "dev_server.h"
#include "live_prices.h"
#include "routes.h"
#include "seed_trade.h"

namespace {
namespace routes_trade {

// A body that is not valid JSON, or whose top level is not an object, comes back as an empty
// object, so the handlers then read absent fields as 0 or empty text instead of failing.
QJsonObject bodyOf(const HttpRequest& r)
{
    return QJsonDocument::fromJson(r.body).object();
}

// Ids and type codes may arrive as a number or as text: 12 and "12" both give 12. A missing field,
// or text that is not a whole number, gives 0, which the handlers below pass on or refuse.
qint64 wholeOf(const QJsonValue& v)
{
    return v.isString() ? v.toString().toLongLong() : v.toInteger();
}

HttpResponse records(const QJsonValue& data)
{
    return DevServer::ok(data, QStringLiteral("success"));
}

}  // namespace routes_trade
}  // namespace

void addTradeRoutes(DevServer& server)
{
    // The account is asked from the server on each request, not once at registration. The handlers
    // copy this lambda but share the server by reference, so the server has to outlive its routes.
    const auto account = [&server]() -> SeedTradeAccount& { return server.tradeAccount(); };

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"),
                        [account](const HttpRequest&) { return routes_trade::records(account().positions()); });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), [account](const HttpRequest& r) {
        const QJsonObject b = routes_trade::bodyOf(r);
        // Absent filters are passed on as they read: type and algoId as 0, the dates and the
        // search text as empty strings.
        return routes_trade::records(account().orders(static_cast<int>(routes_trade::wholeOf(b.value("type"))), b.value("startDate").toString(),
                                        b.value("endDate").toString(), b.value("codeOrname").toString(),
                                        routes_trade::wholeOf(b.value("algoId"))));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryRqList"),
                        [account](const HttpRequest&) { return routes_trade::records(account().pool()); });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList"),
                        [account](const HttpRequest&) { return routes_trade::records(account().assets()); });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryMinChange"), [account](const HttpRequest& r) {
        // An empty rules object stands for an unknown instrument, and a body without an id asks
        // for instrument 0.
        const QJsonObject rules = account().rules(routes_trade::wholeOf(routes_trade::bodyOf(r).value("id")));
        if (rules.isEmpty())
            return DevServer::refused(QStringLiteral("商品不存在"));
        return DevServer::ok(rules, QStringLiteral("success"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/queryAlgorithmConfig"), [](const HttpRequest&) {
        return DevServer::json({{"code", "0"},
                                {"msg", ""},
                                {"data", QJsonObject{{"twaptime", "30"},
                                                     {"vwaptime", "30"},
                                                     {"triggertime", "5"},
                                                     {"twapNumLimit", "50000"},
                                                     {"vwapNumLimit", "50000"},
                                                     {"triggerNumLimit", ""}}}});
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"), [account, &server](const HttpRequest& r) {
        QString why;
        // The order is placed at the market clock's time, not the machine's. An id of 0 means it
        // was not taken, and `why` then carries the text sent back to the client.
        const qint64 id = account().placeAlgo(routes_trade::bodyOf(r), server.livePrices().now(), &why);
        if (id == 0)
            return DevServer::refused(why);
        return DevServer::ok(id, QStringLiteral("下单成功"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/algo/algoQuery"), [account, &server](const HttpRequest& r) {
        // The orders are listed as of the market's time at this request, so two identical queries
        // can be given different times.
        return routes_trade::records(account().algoOrders(static_cast<int>(routes_trade::wholeOf(routes_trade::bodyOf(r).value("algoType"))),
                                            server.livePrices().now()));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/algo/algoStop"), [account](const HttpRequest& r) {
        const QJsonObject b = routes_trade::bodyOf(r);
        const int stopType = static_cast<int>(routes_trade::wholeOf(b.value("stopType")));
        // The stop type is checked before the order is looked up, so a request wrong in both gets
        // the type error. A missing stopType reads as 0 and is refused here too.
        if (stopType != 1 && stopType != 2)
            return DevServer::refused(QStringLiteral("终止类型错误"));
        if (!account().stopAlgo(routes_trade::wholeOf(b.value("id")), stopType))
            return DevServer::refused(QStringLiteral("算法单不存在"));
        // The default QJsonValue makes the reply's data a JSON null, as stopping an order has
        // nothing to return.
        return DevServer::ok(QJsonValue(), QStringLiteral("success"));
    });
}
