#include "dev_server.h"

#include <algorithm>

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include "dev_accounts.h"
#include "dev_texts.h"
#include "live_prices.h"
#include "multipart.h"
#include "routes.h"
#include "seed_account.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "trade_server.h"

namespace {
namespace dev_server {

// Spoils the first list of `value` at any depth (an object's keys in order); false when it has none.
bool spoilFirstList(QJsonValue& value, bool wholeList)
{
    if (value.isArray()) {
        QJsonArray list = value.toArray();
        if (wholeList) {
            value = QJsonObject{{QStringLiteral("unexpected"), QStringLiteral("not a list")}};
            return true;
        }
        if (list.isEmpty() || !list.first().isObject())
            return false;
        // Every field of the first row in a type a reader does not take.
        QJsonObject row = list.first().toObject();
        for (auto it = row.begin(); it != row.end(); ++it)
            it.value() = it.value().isString() ? QJsonValue(QJsonArray{}) : QJsonValue(QStringLiteral("x"));
        list[0] = row;
        value = list;
        return true;
    }
    if (!value.isObject())
        return false;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QJsonValue field = it.value();
        if (spoilFirstList(field, wholeList)) {
            it.value() = field;
            value = object;
            return true;
        }
    }
    return false;
}

// A reply whose list is broken: its first row (BadRow) or the list itself (BadList). A reply
// without a list keeps its body.
void spoilList(HttpResponse& response, bool wholeList)
{
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    if (!doc.isObject())
        return;
    QJsonObject envelope = doc.object();
    QJsonValue data = envelope.value(QStringLiteral("data"));
    if (!spoilFirstList(data, wholeList))
        return;
    envelope.insert(QStringLiteral("data"), data);
    response.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

}  // namespace dev_server
}  // namespace

DevServer::DevServer(QObject* parent) : QObject(parent)
{
    m_rest = new HttpServer([this](const HttpRequest& r) { return handle(r, m_restRoutes, true); }, this);
    // The quote server takes GETs without the common parameters, so it has no session to check.
    m_quote = new HttpServer([this](const HttpRequest& r) { return handle(r, m_quoteRoutes, false); }, this);
    // Both HTTP servers state the market's clock as their time, as the broker's servers state theirs.
    m_rest->setClock([this] { return livePrices().now(); });
    m_quote->setClock([this] { return livePrices().now(); });
    m_trade = new QTcpServer(this);
    addBuiltInRoutes();
    addStartupRoutes(*this);
    addLoginRoutes(*this);
    addSettingRoutes(*this);
    addNoticeRoutes(*this);
    new TradeServer(*this, m_trade);
    addQuoteFeedRoutes(*this);
    addMarketRoutes(*this);
    addTradeRoutes(*this);
    addAccountRoutes(*this);
    addFundRoutes(*this);
    addFundControlRoutes(*this);
    addBankCardRoutes(*this);
    addFinanceRoutes(*this);
    addOptionControlRoutes(*this);
    addExportRoutes(*this);
}

DevServer::~DevServer() = default;

bool DevServer::start()
{
    return start(Ports{});
}

bool DevServer::start(const Ports& ports)
{
    return m_rest->listen(ports.rest) && m_quote->listen(ports.quote)
           && m_trade->listen(QHostAddress::LocalHost, ports.trade);
}

DevServer::Ports DevServer::ports() const
{
    return {m_rest->port(), m_quote->port(), m_trade->serverPort()};
}

QString DevServer::restBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_rest->port());
}

QString DevServer::quoteBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_quote->port());
}

void DevServer::setUniverseSize(int instruments)
{
    m_universeSize = instruments;
    // The quote feed made the live prices at the start: they price the settled universe.
    if (m_livePrices)
        m_livePrices->setUniverse(SeedQuotes::universe(instruments));
}

SeedTradeAccount& DevServer::tradeAccount()
{
    if (!m_tradeAccount) {
        m_tradeAccount = std::make_unique<SeedTradeAccount>(SeedQuotes::universe(m_universeSize),
                                                            livePrices().now(), &livePrices());
        // One cash for the asset records and the money movements, and every fill in the deal records.
        m_tradeAccount->setCashBook([this](const QString& currency) -> double& {
            return AccountSeed::of(*this).cash[AccountSeed::kSecuritiesAccountId][currency];
        });
        m_tradeAccount->setTotalsBook([this](const QString& currency) {
            return AccountSeed::of(*this).securitiesTotals.value(currency);
        });
        m_tradeAccount->setDealSink([this](const QJsonObject& deal) { AccountSeed::of(*this).recordDeal(deal); });
    }
    // The account's day turns over with the market's: today's fills and money movements become
    // yesterday's.
    if (m_tradeAccount->rollOver(SeedQuotes::tradingDay(1, livePrices().now())))
        AccountSeed::of(*this).startDay();
    return *m_tradeAccount;
}

void DevServer::noteSnapshot(const QStringList& codes)
{
    // As many single stocks as a window shows at once (the stock page and the trade screen, with
    // room for a quick order's).
    constexpr int kShownStocks = 4;
    if (codes.size() != 1) {
        m_snapshotCodes = codes;
        return;
    }
    m_shownCodes.removeAll(codes.first());
    m_shownCodes.prepend(codes.first());
    if (m_shownCodes.size() > kShownStocks)
        m_shownCodes.resize(kShownStocks);
}

QStringList DevServer::snapshotCodes() const
{
    QStringList codes = m_shownCodes;
    for (const QString& code : m_snapshotCodes)
        if (!codes.contains(code))
            codes.append(code);
    return codes;
}

LivePrices& DevServer::livePrices()
{
    if (!m_livePrices)
        m_livePrices = std::make_unique<LivePrices>(SeedQuotes::universe(m_universeSize), 1);
    return *m_livePrices;
}

void DevServer::addRestRoute(const QString& path, Route route)
{
    m_restRoutes.insert(path, std::move(route));
}

const DevServer::Route* DevServer::restRoute(const QString& path) const
{
    const auto it = m_restRoutes.constFind(path);
    return it == m_restRoutes.cend() ? nullptr : &it.value();
}

void DevServer::addQuoteRoute(const QString& path, Route route)
{
    m_quoteRoutes.insert(path, std::move(route));
}

void DevServer::injectFault(const QString& pathPart, const Fault& fault)
{
    m_faults.append({pathPart, fault});
}

HttpRequest DevServer::lastRequest(const QString& path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path)
            return *it;
    return {};
}

int DevServer::requestCount(const QString& path) const
{
    int n = 0;
    for (const HttpRequest& r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

void DevServer::clearFaults()
{
    m_faults.clear();
}

int DevServer::releaseHeld(const QString& pathPart)
{
    // Taken out first: a sender may run the event loop no more, but the list must not change
    // under it either.
    QList<std::function<void()>> due;
    for (qsizetype i = 0; i < m_held.size();) {
        if (m_held[i].first.contains(pathPart)) {
            due.append(std::move(m_held[i].second));
            m_held.removeAt(i);
        } else {
            ++i;
        }
    }
    for (const auto& send : due)
        send();
    return static_cast<int>(due.size());
}

int DevServer::heldCount(const QString& pathPart) const
{
    return static_cast<int>(std::count_if(m_held.cbegin(), m_held.cend(),
                                          [&](const auto& held) { return held.first.contains(pathPart); }));
}

bool DevServer::takeFault(const QString& path, Fault* fault)
{
    // The fault controls themselves always answer, or a fault on every path could never be lifted.
    if (path.startsWith(QLatin1String("dev/fault")))
        return false;
    for (int i = 0; i < m_faults.size(); ++i) {
        auto& [part, f] = m_faults[i];
        if (!path.contains(part))
            continue;
        *fault = f;
        if (f.remaining > 0 && --f.remaining == 0)
            m_faults.removeAt(i);
        return true;
    }
    return false;
}

HttpResponse DevServer::json(const QJsonObject& object)
{
    HttpResponse r;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

HttpResponse DevServer::envelope(const QString& code, const QString& msg, const QJsonValue& data)
{
    return json(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}});
}

HttpResponse DevServer::refused(const QString& msg)
{
    return envelope(QStringLiteral("1"), msg);
}

HttpResponse DevServer::ok(const QJsonValue& data, const QString& msg)
{
    // The REST server writes its code as a text; the few replies that carry a number build their own.
    return json(QJsonObject{{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}});
}

HttpResponse DevServer::handle(const HttpRequest& request, const QHash<QString, Route>& routes, bool checkSession)
{
    m_requests.append(request);
    Fault fault;
    int delayMs = 0;
    FaultKind after = FaultKind::None;  // a fault that changes the route's own answer
    if (takeFault(request.path, &fault)) {
        switch (fault.kind) {
        case FaultKind::None: break;
        case FaultKind::Delay: delayMs = fault.delayMs; break;
        case FaultKind::Hold:
        case FaultKind::BadRow:
        case FaultKind::BadList: after = fault.kind; break;
        case FaultKind::Envelope: return envelope(fault.code, fault.msg);
        case FaultKind::Http500: {
            HttpResponse r;
            r.status = 500;
            r.body = "internal error";
            r.contentType = "text/plain";
            return r;
        }
        case FaultKind::Malformed: {
            HttpResponse r;
            r.body = "{\"code\": 0, \"msg\": \"cut";
            return r;
        }
        case FaultKind::NoAnswer: {
            HttpResponse r;
            r.noAnswer = true;
            return r;
        }
        case FaultKind::Drop: {
            HttpResponse r;
            r.drop = true;
            return r;
        }
        }
    }
    HttpResponse response = answer(request, routes, checkSession);
    // Routes write their rows and messages in Chinese; those of an English request are translated here.
    const DevTexts::Lang lang = DevTexts::langOf(request);
    DevTexts::localize(response, lang);
    if (checkSession)
        DevAccounts::of(*this).noteLanguage(DevAccounts::tokenOf(request), lang);
    response.delayMs = std::max(response.delayMs, delayMs);
    if (after == FaultKind::BadRow || after == FaultKind::BadList)
        dev_server::spoilList(response, after == FaultKind::BadList);
    if (after == FaultKind::Hold && !response.noAnswer && !response.drop) {
        const QString path = request.path;
        response.hold = [this, path](std::function<void()> send) { m_held.append({path, std::move(send)}); };
    }
    return response;
}

HttpResponse DevServer::answer(const HttpRequest& request, const QHash<QString, Route>& routes, bool checkSession)
{
    const auto it = routes.find(request.path);
    if (it == routes.end()) {
        HttpResponse r;
        r.status = 404;
        r.contentType = "text/plain";
        r.body = "no such path: " + request.path.toUtf8();
        return r;
    }
    if (checkSession && !DevAccounts::isPublicPath(request.path)) {
        HttpResponse refusal;
        if (!DevAccounts::of(*this).sessionUser(request, &refusal))
            return refusal;
    }
    return it.value()(request);
}

void DevServer::addBuiltInRoutes()
{
    // Echo of what arrived: the tools and tests use it to see the wire form of a request.
    const Route echo = [](const HttpRequest& r) {
        QJsonObject query;
        for (const auto& [key, value] : r.query.queryItems(QUrl::FullyDecoded))
            query.insert(key, value);
        QJsonObject headers;
        for (const auto& [name, value] : r.headers)
            headers.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(value));
        return ok(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(r.method)},
                              {QStringLiteral("query"), query},
                              {QStringLiteral("body"), QString::fromUtf8(r.body)},
                              {QStringLiteral("headers"), headers}});
    };
    addRestRoute(QStringLiteral("dev/echo"), echo);
    addRestRoute(QStringLiteral("dev/ok"), [](const HttpRequest&) { return ok(QJsonValue()); });
    addQuoteRoute(QStringLiteral("dev/echo"), echo);
    addRestRoute(QStringLiteral("dev/upload"), [](const HttpRequest& r) {
        const QList<MultipartField> fields = parseMultipart(r.header("Content-Type"), r.body);
        QJsonArray list;
        for (const MultipartField& f : fields)
            list.append(QJsonObject{{QStringLiteral("name"), f.name},
                                    {QStringLiteral("fileName"), f.fileName},
                                    {QStringLiteral("size"), f.data.size()},
                                    {QStringLiteral("text"), f.fileName.isEmpty() ? QString::fromUtf8(f.data) : QString()}});
        return ok(QJsonObject{{QStringLiteral("fields"), list}});
    });
    // Switches a fault on for later requests: {"path": part, "kind":
    // "envelope|http500|malformed|noanswer|drop|delay|hold|badrow|badlist", "code": "...", "msg": "...",
    // "ms": wait of a delay, "count": n}; {"kind": "clear"} switches all off (held replies stay held).
    // A delay answers as usual after the wait: a slow reply that a newer one overtakes. A hold
    // answers as usual once dev/fault/release names its path.
    addRestRoute(QStringLiteral("dev/fault"), [this](const HttpRequest& r) {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString kind = o.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("clear")) {
            clearFaults();
            return ok(QJsonValue());
        }
        Fault f;
        f.kind = kind == QLatin1String("http500")     ? FaultKind::Http500
                 : kind == QLatin1String("malformed") ? FaultKind::Malformed
                 : kind == QLatin1String("noanswer")  ? FaultKind::NoAnswer
                 : kind == QLatin1String("drop")      ? FaultKind::Drop
                 : kind == QLatin1String("delay")     ? FaultKind::Delay
                 : kind == QLatin1String("hold")      ? FaultKind::Hold
                 : kind == QLatin1String("badrow")    ? FaultKind::BadRow
                 : kind == QLatin1String("badlist")   ? FaultKind::BadList
                                                      : FaultKind::Envelope;
        f.delayMs = o.value(QStringLiteral("ms")).toInt();
        f.code = o.value(QStringLiteral("code")).toString();
        f.msg = o.value(QStringLiteral("msg")).toString();
        f.remaining = o.value(QStringLiteral("count")).toInt(-1);
        injectFault(o.value(QStringLiteral("path")).toString(), f);
        return ok(QJsonValue());
    });
    // Sends the held replies of the paths that contain {"path": part} ("" or none: all), oldest
    // first; data {"released": n}. {"path": part, "count": true} only counts them ({"held": n}).
    addRestRoute(QStringLiteral("dev/fault/release"), [this](const HttpRequest& r) {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString part = o.value(QStringLiteral("path")).toString();
        if (o.value(QStringLiteral("count")).toBool())
            return ok(QJsonObject{{QStringLiteral("held"), heldCount(part)}});
        // Sent after this answer, so a client waiting on both sees the release answered first.
        const int n = heldCount(part);
        QMetaObject::invokeMethod(this, [this, part] { releaseHeld(part); }, Qt::QueuedConnection);
        return ok(QJsonObject{{QStringLiteral("released"), n}});
    });
}
