// A dev control of the demo user's OTC option contracts: more contracts on the underlying of one
// that exists (long lists, several contracts on one underlying), and a contract's exercise data
// cleared (a detail without exercises).
#include <QJsonArray>
#include <QJsonObject>

#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

void addOptionControlRoutes(DevServer& server)
{
    // {"like": id, "add": n, "status": s (optional)}: n copies of contract `like` with new ids and
    // contract numbers, in status s when given. {"clearExercises": id}: no exercise records.
    server.addRestRoute(QStringLiteral("dev/options"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        auto find = [&seed](const QJsonValue& id) -> QJsonObject* {
            for (QJsonObject& o : seed.options)
                if (AccountSeed::textOf(o.value(QStringLiteral("id"))) == AccountSeed::textOf(id))
                    return &o;
            return nullptr;
        };
        if (body.contains(QStringLiteral("clearExercises"))) {
            QJsonObject* contract = find(body.value(QStringLiteral("clearExercises")));
            if (!contract)
                return DevServer::refused(QStringLiteral("合约不存在"));
            contract->insert(QStringLiteral("optionexerciseList"), QJsonArray());
            contract->remove(QStringLiteral("checkOptionexerciseList"));
            return DevServer::ok(QJsonValue());
        }
        const QJsonObject* like = find(body.value(QStringLiteral("like")));
        const int add = body.value(QStringLiteral("add")).toInt();
        if (!like || add < 1 || add > 5000)
            return DevServer::refused(QStringLiteral("参数有误"));
        const QJsonObject model = *like;
        qint64 nextId = 0;
        for (const QJsonObject& o : seed.options)
            nextId = std::max<qint64>(nextId, o.value(QStringLiteral("id")).toInteger());
        QJsonArray ids;
        for (int i = 0; i < add; ++i) {
            QJsonObject copy = model;
            const qint64 id = ++nextId;
            copy.insert(QStringLiteral("id"), id);
            copy.insert(QStringLiteral("contractNo"), QStringLiteral("OTCDEV%1").arg(id, 6, 10, QLatin1Char('0')));
            if (body.contains(QStringLiteral("status")))
                copy.insert(QStringLiteral("status"), body.value(QStringLiteral("status")).toInt());
            seed.options.append(copy);
            ids.append(id);
        }
        return DevServer::ok(ids);
    });
}
