// Test controls of the live quote feed. The publisher itself starts only when the devserver is
// given a broker (see main.cpp).
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "dev_server.h"
#include "live_prices.h"
#include "quote_feed_publisher.h"
#include "routes.h"
#include "seed_quotes.h"
#include "seed_trade.h"

namespace {
namespace routes_quote_feed {

struct Target {
    int type = 0;
    QString innerCode;
};

Target targetOf(const QJsonObject& o)
{
    return {o.value(QStringLiteral("type")).toInt(), o.value(QStringLiteral("innerCode")).toString()};
}

HttpResponse notStarted()
{
    return DevServer::refused(QStringLiteral("the quote feed has no broker"));
}

}  // namespace routes_quote_feed
}  // namespace

void addQuoteFeedRoutes(DevServer& server)
{
    // What a person sees move: the index bar's indexes, the demo user's positions as they stand
    // at each round, then the rows of the latest snapshot (the market list's window).
    const auto instruments = [&server] {
        QStringList codes;
        for (const QJsonObject& index : SeedQuotes::universe(server.universeSize()).indexes)
            codes.append(index.value(QStringLiteral("innerCode")).toString());
        for (const QJsonValue& p : server.tradeAccount().positions()) {
            const QString code = p.toObject().value(QStringLiteral("innerCode")).toString();
            if (!codes.contains(code))
                codes.append(code);
        }
        for (const QString& code : server.snapshotCodes())
            if (!codes.contains(code))
                codes.append(code);
        return codes;
    };
    auto* feed = new QuoteFeedPublisher(server.livePrices(), instruments, &server);

    // Publishes one quote on both exchanges: {"type": 3, "innerCode": "000001_XSHG", "lastPrice": 3050.5,
    // "bidPrice": [..], "bidQty": [..]}. An instrument of the universe trades at the given last
    // price (else at its next random-walk one), which it then keeps like any price it published:
    // its day's range, its minute, its snapshot and the next day's previous close. Any other gets
    // only the given fields.
    server.addRestRoute(QStringLiteral("dev/mq/quote"), [feed, &server](const HttpRequest& r) {
        if (!feed->isRunning())
            return routes_quote_feed::notStarted();
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const routes_quote_feed::Target t = routes_quote_feed::targetOf(o);
        if (t.type <= 0 || t.innerCode.isEmpty())
            return DevServer::envelope(QStringLiteral("2"), QStringLiteral("type and innerCode are required"));
        std::optional<double> last;
        if (o.contains(QStringLiteral("lastPrice")))
            last = o.value(QStringLiteral("lastPrice")).toDouble();
        HqMsg::YsHqInfo quote = server.livePrices().nextQuote(t.innerCode, last);
        if (quote.contractno1().empty() && last) {
            quote.set_qlastprice(*last);
            quote.set_qhighprice(*last);
            quote.set_qlowprice(*last);
        }
        quote.set_contractno1(t.innerCode.toStdString());
        if (o.contains(QStringLiteral("bidPrice"))) {
            quote.clear_qbidprice();
            for (const QJsonValue& v : o.value(QStringLiteral("bidPrice")).toArray())
                quote.add_qbidprice(v.toDouble());
        }
        if (o.contains(QStringLiteral("bidQty"))) {
            quote.clear_qbidqty();
            for (const QJsonValue& v : o.value(QStringLiteral("bidQty")).toArray())
                quote.add_qbidqty(v.toInteger());
        }
        if (!feed->publishQuote(t.type, quote))
            return routes_quote_feed::notStarted();
        return DevServer::ok(QJsonValue());
    });

    // Publishes a payload that is no quote message on both exchanges: {"type": 3, "innerCode": ".."}.
    server.addRestRoute(QStringLiteral("dev/mq/bad"), [feed](const HttpRequest& r) {
        if (!feed->isRunning())
            return routes_quote_feed::notStarted();
        const routes_quote_feed::Target t = routes_quote_feed::targetOf(QJsonDocument::fromJson(r.body).object());
        if (!feed->publishRaw(QuoteFeedPublisher::routingKey(t.type, t.innerCode), QByteArrayLiteral("not a quote")))
            return routes_quote_feed::notStarted();
        return DevServer::ok(QJsonValue());
    });
}
