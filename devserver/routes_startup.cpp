// The bootstrap service list and the start-up reference data.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "dev_server.h"
#include "routes.h"
#include "seed_data.h"
#include "utils/common/aes_util.h"

namespace {
namespace routes_startup {
QJsonObject entry(const QString& name, const QString& addr, const QString& port, const QString& user = QString(),
                  const QString& password = QString())
{
    return {{"cnf_name", name}, {"svr_name", name}, {"svr_type", 1}, {"svr_addr", addr}, {"svr_port", port},
            {"svr_user", user}, {"svr_pwd", password}, {"remark", ""}};
}
}  // namespace routes_startup
}  // namespace

void addStartupRoutes(DevServer& server)
{
    // The list points at this devserver's own ports and at the configured broker, enciphered with
    // the build's key as the real bootstrap servers do.
    server.addRestRoute(QStringLiteral("svrapi/server/c3RvY2s=/2"), [&server](const HttpRequest&) {
        const DevServer::Ports p = server.ports();
        const DevServer::Broker b = server.broker();
        const QJsonArray list{routes_startup::entry("zadovodavuvud", "http://127.0.0.1", QString::number(p.rest)),
                              routes_startup::entry("hqdataapistc", "http://127.0.0.1", QString::number(p.quote)),
                              routes_startup::entry("tradest", "127.0.0.1", QString::number(p.trade)),
                              routes_startup::entry("mq", b.host, QString::number(b.port), b.user, b.password)};
        const QJsonObject plain{{"code", 0}, {"message", "success"}, {"data", list}};
        HttpResponse r;
        r.contentType = "text/plain;charset=UTF-8";
        r.body = AesUtil::encrypt(QString::fromUtf8(QJsonDocument(plain).toJson(QJsonDocument::Compact))).toLatin1();
        return r;
    });
    // Served prebuilt: the reply is the same text for every request of a size.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/index"), [&server](const HttpRequest&) {
        HttpResponse r;
        r.body = SeedData::stockUniverseReply(server.universeSize());
        return r;
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"data", SeedData::markets()}, {"msg", "success"}});
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryRate"), [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"data", SeedData::rates()}, {"msg", "success"}});
    });
    server.addRestRoute(QStringLiteral("Customer/openaccount/v1/loadSelectList"), [](const HttpRequest&) {
        return DevServer::ok(SeedData::loadSelectList());
    });
}
