// The financing contracts beyond the account routes: each contract's last trade date, the
// reminder opt-out that the next login sees, and a control that puts a contract in any state.
#include <QJsonArray>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

namespace {
namespace routes_finance {

QJsonObject* recordOf(AccountSeed& seed, const QJsonValue& id)
{
    const QString wanted = AccountSeed::textOf(id);
    for (QJsonObject& row : seed.financeRecords)
        if (AccountSeed::textOf(row.value(QStringLiteral("id"))) == wanted)
            return &row;
    return nullptr;
}

}  // namespace routes_finance
}  // namespace

void addFinanceRoutes(DevServer& server)
{
    const QString base = QStringLiteral("ZadovodAvuVUD/userApplyRecord/");
    // The line rows name their ratio by its Content; "1:3" has none, as a new ratio may not yet.
    server.addRestRoute(base + QStringLiteral("recordPullList"), [](const HttpRequest&) {
        auto items = [](std::initializer_list<std::pair<const char*, const char*>> list) {
            QJsonArray out;
            for (const auto& [id, content] : list)
                out.append(QJsonObject{{"ID", id}, {"Content", content}});
            return out;
        };
        return DevServer::ok(QJsonObject{
            {"effectMonthList", items({{"3", "3个月"}, {"6", "6个月"}, {"12", "12个月"}})},
            {"levelRateList", items({{"1", "1:1"}, {"2", "1:2"}, {"3", "1:3"}})},
            {"warnLineList", items({{"1:1", "140%"}, {"1:2", "130%"}})},
            {"closeLineList", items({{"1:1", "120%"}, {"1:2", "110%"}})}});
    });
    // A contract's own "lastTradeDate" when the control set one, else its expiry date.
    server.addRestRoute(base + QStringLiteral("queryLastTradeDate"), [&server](const HttpRequest& r) {
        const QJsonObject* rec = routes_finance::recordOf(AccountSeed::of(server), AccountSeed::bodyOf(r).value(QStringLiteral("id")));
        if (!rec)
            return DevServer::refused(QStringLiteral("融资记录不存在"));
        const QJsonValue last = rec->value(QStringLiteral("lastTradeDate"));
        return DevServer::ok(last.isUndefined() ? rec->value(QStringLiteral("expireDate")) : last);
    });
    // The opt-out holds for the signed-in user's next login.
    server.addRestRoute(base + QStringLiteral("levelRecordNotRemind"), [&server](const HttpRequest& r) {
        if (!routes_finance::recordOf(AccountSeed::of(server), AccountSeed::bodyOf(r).value(QStringLiteral("id"))))
            return DevServer::refused(QStringLiteral("融资记录不存在"));
        HttpResponse refusal;
        DevAccounts::User* user = DevAccounts::of(server).sessionUser(r, &refusal);
        if (!user)
            return refusal;
        user->expireRemind = 0;
        return DevServer::ok(QJsonValue(), QStringLiteral("设置成功"));
    });
    // {"id": n, and any record keys ("statusVal", "status", "renewalType", "lastTradeDate", ...)}:
    // the keys given replace the record's, and a new id adds a record made like the first one;
    // {"id": n, "remove": true} takes the record away.
    server.addRestRoute(QStringLiteral("dev/finance"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        QJsonObject body = AccountSeed::bodyOf(r);
        QJsonObject* rec = routes_finance::recordOf(seed, body.value(QStringLiteral("id")));
        if (!rec && (body.value(QStringLiteral("remove")).toBool() || seed.financeRecords.isEmpty()))
            return DevServer::refused(QStringLiteral("no such record"));
        if (!rec) {
            seed.financeRecords.append(seed.financeRecords.first());
            rec = &seed.financeRecords.last();
        }
        if (body.value(QStringLiteral("remove")).toBool()) {
            const QString id = AccountSeed::textOf(rec->value(QStringLiteral("id")));
            seed.financeRecords.removeIf(
                [&id](const QJsonObject& o) { return AccountSeed::textOf(o.value(QStringLiteral("id"))) == id; });
            return DevServer::ok(QJsonValue());
        }
        for (auto it = body.constBegin(); it != body.constEnd(); ++it)
            rec->insert(it.key(), it.value());
        return DevServer::ok(*rec);
    });
}
