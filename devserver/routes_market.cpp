// Quotes, charts, trading hours, the quote subscription, the market indexes and the demo user's
// watch list.
#include <cmath>
#include <memory>

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "dev_accounts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "routes.h"
#include "seed_quotes.h"

namespace {
namespace routes_market {

// Registers the market side of the dev server: quote replies built from the seeded universe, and a
// watch list held in memory per user. A request's contract code or stock id is looked up in the
// universe. The live price source then supplies current figures, candles and the market's time, so
// moving the dev clock also moves tick times and trading hours. The watch-list routes share one
// store and reach it through a single lookup, which checks the session first and fills a user's
// list on first use.
QJsonObject bodyOf(const HttpRequest& r)
{
    // A body that is not a JSON object yields an empty object, so callers see missing fields
    // instead of a parse error.
    return QJsonDocument::fromJson(r.body).object();
}

// Full decoding matters for lists: a comma sent as %2C is a real comma by the time the tick route
// splits the codes. A missing key gives an empty string.
QString queryValue(const HttpRequest& r, const QString& key)
{
    return r.query.queryItemValue(key, QUrl::FullyDecoded);
}

// The stock id of a request body: the server's forms send it as decimal text.
qint64 idOf(const QJsonObject& body)
{
    const QJsonValue id = body.value(QStringLiteral("id"));
    // Accepts "12" as well as 12. A missing field, or text that is no number, becomes 0 and is
    // left for the universe lookup to judge.
    return id.isString() ? id.toString().toLongLong() : id.toInteger();
}

QJsonObject watchEntry(const QJsonObject& stock)
{
    // The previous close is rounded to a whole number with halves going away from zero, so 3050.5
    // is sent as 3051. The other prices pass through as they are.
    return {{"id", stock.value("id")},
            {"name", stock.value("name")},
            {"code", stock.value("code")},
            {"innerCode", stock.value("innerCode")},
            {"marketNo", stock.value("marketNo")},
            {"type", stock.value("type")},
            {"lastPrice", stock.value("lastPrice")},
            {"closePrice", std::round(stock.value("closePrice").toDouble())},
            {"riseNum", stock.value("riseNum")},
            {"risePercent", stock.value("risePercent")},
            {"state", stock.value("state")},
            {"modifyTime", stock.value("modifyTime")},
            {"stockType", 1}};
}

// Each user's watch list for the run: it starts with three stocks of each market, and adds and
// deletes persist until the devserver stops.
struct WatchLists {
    // A key's presence marks a list as already filled. A user who deletes every entry keeps an
    // empty list and does not get the starting stocks again.
    QHash<qint64, QList<qint64>> ids;  // by user id
};

}  // namespace routes_market
}  // namespace

void addMarketRoutes(DevServer& server)
{
    server.addQuoteRoute(QStringLiteral("HqQueryApi/GetTick"), [&server](const HttpRequest& r) {
        const auto& universe = SeedQuotes::universe(server.universeSize());
        QJsonArray ticks;
        // Empty parts are dropped, so "a,,b," asks for two codes, and a request without contractNo
        // succeeds with a count of 0.
        const QStringList codes = routes_market::queryValue(r, QStringLiteral("contractNo")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The codes are noted as requested, before the lookup, so codes the universe lacks are
        // passed on too.
        server.noteSnapshot(codes);
        for (const QString& code : codes) {
            const auto it = universe.byCode.find(code);
            // Unknown codes are skipped without an error. Asking for two codes of which one is
            // unknown answers a count of 1, so a client must match rows by code and not by
            // position.
            if (it != universe.byCode.end())
                ticks.append(SeedQuotes::tick(server.livePrices().priced(*it), server.livePrices().marketTime(code)));
        }
        // The snapshot and the index replies are the two that carry their code as a number.
        return DevServer::json({{"code", 0}, {"msg", "success"}, {"count", ticks.size()}, {"data", ticks}});
    });
    // The market's clock: {"clock": "10:30"} runs the market on from that minute of the last
    // weekday, {"clock": "2026-12-07 10:30"} from that minute, {"clock": ""} by the machine's clock
    // again. Answers the market's time now.
    server.addRestRoute(QStringLiteral("dev/market/clock"), [&server](const HttpRequest& r) {
        const QString text = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("clock")).toString();
        LivePrices& prices = server.livePrices();
        // A body with no clock field, or with one that is not text, reads as empty here and also
        // returns to the machine's clock.
        if (text.trimmed().isEmpty()) {
            // The clock is a function and not a fixed time, so each call reads the machine's time
            // afresh.
            prices.setClock([] { return QDateTime::currentDateTime(); });
        } else {
            const QDateTime at = LivePrices::marketClockAt(text, QDateTime::currentDateTime());
            // Checked before runFrom, so text that cannot be read leaves the running clock as it
            // was.
            if (!at.isValid())
                return DevServer::refused(QStringLiteral("clock: HH:mm or yyyy-MM-dd HH:mm"));
            prices.runFrom(at);
        }
        // Converted to the broker's zone before formatting, because the text carries no offset and
        // would otherwise depend on the zone of the stored time.
        return DevServer::ok(QJsonObject{
            {"now", prices.now().toTimeZone(SeedQuotes::brokerZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    });
    server.addQuoteRoute(QStringLiteral("HqQueryApi/GetCurrentKline"), [&server](const HttpRequest& r) {
        const auto& universe = SeedQuotes::universe(server.universeSize());
        const auto it = universe.byCode.find(routes_market::queryValue(r, QStringLiteral("contractNo")));
        // Unlike the tick route, which skips unknown codes, a single-contract route answers an
        // error code with an empty data array.
        if (it == universe.byCode.end())
            return DevServer::json({{"code", "1"}, {"msg", "no such contract"}, {"data", QJsonArray()}});
        const int klineType = routes_market::queryValue(r, QStringLiteral("klineType")).toInt();
        const int limit = routes_market::queryValue(r, QStringLiteral("limit")).toInt();
        // A limit that is missing, not a number, zero or negative becomes 200, while 50 stays 50.
        // The candle type is passed on unchecked, as 0 when absent.
        return DevServer::json({{"code", "0"},
                                {"msg", "success"},
                                {"data", server.livePrices().kLines(it.key(), klineType, limit > 0 ? limit : 200)}});
    });
    server.addQuoteRoute(QStringLiteral("HqQueryApi/GetCurrentFenShi"), [&server](const HttpRequest& r) {
        const auto& universe = SeedQuotes::universe(server.universeSize());
        const auto it = universe.byCode.find(routes_market::queryValue(r, QStringLiteral("contractNo")));
        if (it == universe.byCode.end())
            return DevServer::json({{"code", "1"}, {"msg", "no such contract"}, {"data", QJsonArray()}});
        const QString series = server.livePrices().minuteSeries(it.key());
        // The whole minute series travels as one string inside a one-element array, not as an
        // array of points.
        return DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", QJsonArray{QJsonObject{{"strkline", series}}}}});
    });
    server.addQuoteRoute(QStringLiteral("HqQueryApi/GetStockMainMsg"), [&server](const HttpRequest&) {
        QJsonArray infos;
        for (const QJsonObject& seeded : SeedQuotes::universe(server.universeSize()).indexes) {
            // The seeded index only says which instrument it is; the figures sent are those of the
            // repriced copy. Its "code" field below carries the inner code.
            const QJsonObject index = server.livePrices().priced(seeded);
            infos.append(QJsonObject{{"code", index.value("innerCode")},
                                     {"lastPrice", index.value("lastPrice")},
                                     {"changeValue", index.value("riseNum")},
                                     {"changeRate", index.value("risePercent")}});
        }
        return DevServer::json({{"code", 0}, {"msg", "success"}, {"data", QJsonObject{{"indexInfos", infos}}}});
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime"), [&server](const HttpRequest& r) {
        const auto& universe = SeedQuotes::universe(server.universeSize());
        // An id the universe does not know, including the 0 of an unreadable body, maps to an
        // empty code and is refused below.
        const QString code = universe.codeById.value(routes_market::idOf(routes_market::bodyOf(r)));
        if (code.isEmpty())
            return DevServer::refused(QStringLiteral("商品不存在"));
        // The hours depend on the stock's type and on the market's time, not the machine's, so a
        // clock set through dev/market/clock is reflected here.
        return DevServer::ok(SeedQuotes::tradingHours(universe.byCode.value(code).value("type").toInt(), server.livePrices().now()));
    });
    // The user's quote entitlement: the demo user has delayed quotes (open 1), the second user
    // real-time ones (open 3); dev/user changes it.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/queryUserSub"), [&server](const HttpRequest& r) {
        HttpResponse refusal;
        // On failure sessionUser has filled in the refusal, which is returned unchanged. The
        // watch-list routes follow the same pattern.
        const DevAccounts::User* user = DevAccounts::of(server).sessionUser(r, &refusal);
        if (!user)
            return refusal;
        return DevServer::json(
            {{"code", "0"}, {"msg", "success"}, {"data", QJsonObject{{"userType", 1}, {"open", user->quoteOpen}}}});
    });

    // Shared ownership keeps the store alive after this function returns: the lookup below holds a
    // copy of the pointer, and each route holds a copy of the lookup, so all of them change the
    // same lists.
    auto watch = std::make_shared<routes_market::WatchLists>();
    // The list of the request's user (nullptr with `refusal` set when the session is gone).
    const auto listOf = [&server, watch](const HttpRequest& r, HttpResponse* refusal) -> QList<qint64>* {
        const DevAccounts::User* user = DevAccounts::of(server).sessionUser(r, refusal);
        if (!user)
            return nullptr;
        const auto found = watch->ids.find(user->userId);
        // The returned pointer leads into the hash, and inserting another user's list may move it.
        // Use it within the request and do not keep it.
        if (found != watch->ids.end())
            return &*found;
        QList<qint64>& ids = watch->ids[user->userId];
        // Indexed directly by stock type 1 to 3; slot 0 is unused.
        QList<int> perType{0, 0, 0, 0};
        for (const QJsonObject& s : SeedQuotes::universe(server.universeSize()).stocks) {
            const int type = s.value("type").toInt();
            // The range test must stay ahead of perType[type], which would otherwise be read out
            // of bounds for another type. With three stocks of type 2 taken, a fourth is passed
            // over, so a new list holds at most nine ids, in universe order.
            if (type >= 1 && type <= 3 && perType[type] < 3 && s.value("state").toInt() == 1) {
                ++perType[type];
                ids.append(s.value("id").toInteger());
            }
        }
        return &ids;
    };
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity"),
                        [&server, listOf](const HttpRequest& r) {
                            HttpResponse refusal;
                            const QList<qint64>* ids = listOf(r, &refusal);
                            if (!ids)
                                return refusal;
                            const auto& universe = SeedQuotes::universe(server.universeSize());
                            QJsonArray stocks;
                            // The list stores ids only. Each query resolves id to code to stock
                            // and prices it again, so the entries show current figures without the
                            // list being touched.
                            for (qint64 id : *ids)
                                stocks.append(routes_market::watchEntry(
                                    server.livePrices().priced(universe.byCode.value(universe.codeById.value(id)))));
                            // An entry whose code the universe lacks (a delisted stock), which the
                            // client skips.
                            QJsonObject gone = routes_market::watchEntry(universe.stocks.value(0));
                            // Only the two codes are replaced; the entry still carries the id,
                            // name and seeded prices of the universe's first stock.
                            gone.insert("innerCode", QStringLiteral("999999_XGONE"));
                            gone.insert("code", QStringLiteral("999999"));
                            // Added to the reply and never to the stored list, so it comes last in
                            // every answer, even when the user's list is empty.
                            stocks.append(gone);
                            // A group of another commodity kind, which the watch-list page leaves out.
                            QJsonArray others{routes_market::watchEntry(universe.indexes.value(0))};
                            return DevServer::json({{"code", "0"},
                                                    {"msg", "success"},
                                                    {"data", QJsonArray{QJsonObject{{"type", 3}, {"list", stocks}},
                                                                        QJsonObject{{"type", 4}, {"list", others}}}}});
                        });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryHaveAddOptionalCommodity"),
                        [listOf](const HttpRequest& r) {
                            HttpResponse refusal;
                            const QList<qint64>* ids = listOf(r, &refusal);
                            if (!ids)
                                return refusal;
                            // Answers a bare boolean. Asking counts as first use and fills the
                            // list, so a starting stock is reported as present before the list was
                            // ever queried.
                            return DevServer::ok(ids->contains(routes_market::idOf(routes_market::bodyOf(r))));
                        });
    // Builds the add and the delete handler from one body, so both apply the same session and id
    // checks.
    const auto change = [&server, listOf](bool add) {
        return [&server, listOf, add](const HttpRequest& r) {
            HttpResponse refusal;
            QList<qint64>* ids = listOf(r, &refusal);
            if (!ids)
                return refusal;
            const qint64 id = routes_market::idOf(routes_market::bodyOf(r));
            // Applies to deletes as well: an id outside the universe is refused before the list is
            // looked at.
            if (!SeedQuotes::universe(server.universeSize()).codeById.contains(id))
                return DevServer::refused(QStringLiteral("商品不存在"));
            // Adding a stock that is already listed changes nothing and still succeeds, which
            // keeps ids unique and their order stable.
            if (add && !ids->contains(id))
                ids->append(id);
            // Deleting a stock that is not listed also succeeds.
            if (!add)
                ids->removeAll(id);
            return DevServer::ok(QJsonValue(), QStringLiteral("success"));
        };
    };
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity"), change(true));
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/deleteOptionalCommodity"), change(false));
}
