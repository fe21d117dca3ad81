#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "http_server.h"

class LivePrices;
class QTcpServer;
class SeedTradeAccount;

// The local stand-in of the broker's servers: REST, quote REST and the trading socket on
// 127.0.0.1, with seeded data and faults that tests switch on.
class DevServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DevServer)
public:
    struct Ports {
        quint16 rest = 0;
        quint16 quote = 0;
        quint16 trade = 0;
    };

    enum class FaultKind {
        None,
        Envelope,   // answer {code, msg, data: null} with the given code
        Http500,
        Malformed,  // a body that is not JSON
        NoAnswer,   // keep the connection open, never answer
        Drop,       // close the connection without an answer
        Delay,      // answer as usual, but only after `delayMs`
        Hold,       // answer as usual, but only once released (releaseHeld)
        BadRow,     // answer as usual with the first row of the reply's list spoiled
        BadList,    // answer as usual with the reply's list replaced by an object
    };

    struct Fault {
        FaultKind kind = FaultKind::None;
        QString code;
        QString msg;
        int remaining = -1;  // how many requests it applies to; -1 for all
        int delayMs = 0;     // the wait of a Delay
    };

    // The AMQP broker that the service list names.
    struct Broker {
        QString host = QStringLiteral("127.0.0.1");
        int port = 5672;
        QString user = QStringLiteral("guest");
        QString password = QStringLiteral("guest");
    };

    using Route = std::function<HttpResponse(const HttpRequest&)>;

    explicit DevServer(QObject* parent = nullptr);
    ~DevServer() override;

    // Ports of 0 pick free ones. False when a port cannot be had.
    bool start();
    bool start(const Ports& ports);
    Ports ports() const;
    QString restBaseUrl() const;
    QString quoteBaseUrl() const;

    void setBroker(const Broker& broker) { m_broker = broker; }
    Broker broker() const { return m_broker; }
    // Instruments in the seeded universe.
    void setUniverseSize(int instruments);
    int universeSize() const { return m_universeSize; }

    // The demo user's trade account, which the REST records and the trading socket share. Built at
    // first use from the universe size the run settled on.
    SeedTradeAccount& tradeAccount();
    bool hasTradeAccount() const { return m_tradeAccount != nullptr; }
    // The live prices of the run, which the quote feed moves and every price reply reads.
    LivePrices& livePrices();

    // What a client shows, which the quote publisher moves along with the indexes and the
    // positions: the rows of the latest list snapshot, and the last few stocks asked for alone
    // (the stock page and the trade screen ask for their stock's snapshot by itself, and keep
    // showing it while the lists ask for other rows).
    void noteSnapshot(const QStringList& codes);
    QStringList snapshotCodes() const;

    void addRestRoute(const QString& path, Route route);
    void addQuoteRoute(const QString& path, Route route);
    // The REST route of `path`, nullptr when none: a route may answer from another's rows.
    const Route* restRoute(const QString& path) const;

    // Applies to requests whose path contains `pathPart` ("" for every path).
    void injectFault(const QString& pathPart, const Fault& fault);
    void clearFaults();
    // Sends the held replies of requests whose path contains `pathPart` ("" for all), oldest
    // first; how many were sent.
    int releaseHeld(const QString& pathPart = QString());
    // Replies held now for paths containing `pathPart`.
    int heldCount(const QString& pathPart = QString()) const;

    // Requests received by the REST and quote servers, oldest first.
    const QList<HttpRequest>& requests() const { return m_requests; }
    // The last request received on `path` (an empty one when none), and how many arrived there.
    HttpRequest lastRequest(const QString& path) const;
    int requestCount(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    static HttpResponse ok(const QJsonValue& data, const QString& msg = QString());
    static HttpResponse envelope(const QString& code, const QString& msg, const QJsonValue& data = QJsonValue());
    // A request the server turns down: code "1" with the reason.
    static HttpResponse refused(const QString& msg);
    static HttpResponse json(const QJsonObject& object);

private:
    HttpResponse handle(const HttpRequest& request, const QHash<QString, Route>& routes, bool checkSession);
    // The route's own answer, or the refusal of a request without a live session.
    HttpResponse answer(const HttpRequest& request, const QHash<QString, Route>& routes, bool checkSession);
    bool takeFault(const QString& path, Fault* fault);
    void addBuiltInRoutes();

    HttpServer* m_rest = nullptr;
    HttpServer* m_quote = nullptr;
    QTcpServer* m_trade = nullptr;
    QHash<QString, Route> m_restRoutes;
    QHash<QString, Route> m_quoteRoutes;
    QList<std::pair<QString, Fault>> m_faults;
    QList<std::pair<QString, std::function<void()>>> m_held;  // path, sender
    QList<HttpRequest> m_requests;
    std::unique_ptr<LivePrices> m_livePrices;
    std::unique_ptr<SeedTradeAccount> m_tradeAccount;
    Broker m_broker;
    QStringList m_snapshotCodes;
    QStringList m_shownCodes;  // newest first
    int m_universeSize = 3000;
};
