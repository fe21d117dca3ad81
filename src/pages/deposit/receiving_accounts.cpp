/*
 * Turns the JSON text built into the program into the list of receiving accounts. configured()
 * parses it once and hands out that one shared object, while fromJson() does the reading and can
 * be given other text of the same form.
 */
#include "pages/deposit/receiving_accounts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "config/receiving_accounts_config.h"

QString ReceivingAccounts::Bank::bankCodeText() const
{
    return bankCode + QStringLiteral("（限香港内转账使用）");
}

const ReceivingAccounts& ReceivingAccounts::configured()
{
    // Parsed on the first call; the object then lives until the program ends, so callers may keep
    // the reference.
    static const ReceivingAccounts accounts = fromJson(QByteArray(ReceivingAccountsConfig::kJson));
    return accounts;
}

ReceivingAccounts ReceivingAccounts::fromJson(const QByteArray& json)
{
    // Text that is not valid JSON gives an empty object here, so the result has an empty name and
    // no banks instead of an error.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const auto text = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); };
    ReceivingAccounts result;
    result.accountName = text(root, "accountName");
    for (const QJsonValue& b : root.value(QStringLiteral("banks")).toArray()) {
        const QJsonObject o = b.toObject();
        // The values follow the field order of Bank; the accounts start empty and are filled by
        // the loop below.
        Bank bank{text(o, "swiftBic"), text(o, "bankName"), text(o, "mainAddress"), text(o, "bankCode"), {}};
        for (const QJsonValue& a : o.value(QStringLiteral("accounts")).toArray())
            bank.accounts.append({text(a.toObject(), "currency"), text(a.toObject(), "number")});
        result.banks.append(bank);
    }
    return result;
}
