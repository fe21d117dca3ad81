// A dev control of the money the withdrawal and transfer dialogs see: the balance (which is then
// also what they are quoted as movable, whatever the margin) and penalty rate of one account and
// currency, and how long its interest query takes to answer (to show a
// reply that comes back after the customer has moved on).
#include <QJsonObject>

#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

void addFundControlRoutes(DevServer& server)
{
    // {"account": id (the securities account when left out), "currency": "HKD"|"CNH",
    //  "cash": n, "interest": r, "delayMs": n}; each of the last three is optional.
    server.addRestRoute(QStringLiteral("dev/funds"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString account = body.contains(QStringLiteral("account"))
                                    ? AccountSeed::textOf(body.value(QStringLiteral("account")))
                                    : AccountSeed::kSecuritiesAccountId;
        const QString currency = body.value(QStringLiteral("currency")).toString();
        if (!seed.cash.contains(account) || (currency != QLatin1String("HKD") && currency != QLatin1String("CNH")))
            return DevServer::refused(QStringLiteral("参数有误"));
        const QString key = AccountSeed::fundKey(account, currency);
        if (body.contains(QStringLiteral("cash"))) {
            seed.cash[account][currency] = body.value(QStringLiteral("cash")).toDouble();
            seed.quotedCash.insert(key, body.value(QStringLiteral("cash")).toDouble());
        }
        if (body.contains(QStringLiteral("interest")))
            seed.penaltyRates.insert(key, body.value(QStringLiteral("interest")).toDouble());
        if (body.contains(QStringLiteral("delayMs")))
            seed.interestDelayMs.insert(key, body.value(QStringLiteral("delayMs")).toInt());
        return DevServer::ok(QJsonValue());
    });
}
