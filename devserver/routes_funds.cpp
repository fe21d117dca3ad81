// Money movements of the demo user: deposits with proof uploads, withdrawals with the penalty
// interest, HKD/CNH exchange, inner transfers and statements.
#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "dev_server.h"
#include "live_prices.h"
#include "multipart.h"
#include "routes.h"
#include "seed_account.h"
#include "seed_trade.h"
#include "trade_server.h"

namespace {
namespace routes_funds {

// The seeded rates of the rate table: a US dollar sold for 7.7650 HKD; CNH bought at 1.0912 HKD
// and sold at 1.0788 HKD.
constexpr double kUsdSoldForHkd = 7.7650;
constexpr double kCnhBoughtForHkd = 1.0912;
constexpr double kCnhSoldForHkd = 1.0788;

bool isCurrency(const QString& currency)
{
    return currency == QLatin1String("HKD") || currency == QLatin1String("CNH");
}

// What a deposit of `amount` in `currency` brings to the account's `target` currency, in cents, at
// the seeded rates of the rate table (the broker buys the foreign money at its sell rate); the
// amount itself when they are the same or no target is named.
double creditedIn(const QString& currency, double amount, const QString& target)
{
    if (target.isEmpty() || target == currency)
        return amount;
    const double hkd = currency == QLatin1String("USD")   ? amount * kUsdSoldForHkd
                       : currency == QLatin1String("CNH") ? amount * kCnhSoldForHkd
                                                          : amount;
    return std::round((target == QLatin1String("CNH") ? hkd / kCnhBoughtForHkd : hkd) * 100) / 100;
}

QJsonObject flow(AccountSeed& seed, int type, const char* typestr, const QString& currency, double amount,
                 const QString& targetCurrency, double targetAmount)
{
    return {{"type", type},
            {"typestr", typestr},
            {"direction", 2},
            {"status", 0},
            {"statusStr", "审核中"},
            {"createDate", seed.now()},
            {"currency", currency},
            {"money", AccountSeed::money(amount)},
            {"targetCurrency", targetCurrency},
            {"targetMoney", AccountSeed::money(targetAmount)},
            {"orderNo", QStringLiteral("CF%1").arg(seed.nextId())}};
}

// What may leave an account in `currency`: for the securities account what its asset records can
// spare (never its margin, never money frozen), for the others their cash.
double spareOf(DevServer& server, const QString& account, const QString& currency)
{
    const AccountSeed& seed = AccountSeed::of(server);
    if (const auto it = seed.quotedCash.constFind(AccountSeed::fundKey(account, currency)); it != seed.quotedCash.constEnd())
        return *it;
    if (account == AccountSeed::kSecuritiesAccountId)
        return server.tradeAccount().spareCash(currency);
    return std::max(0.0, AccountSeed::of(server).cash[account][currency]);
}

// A quote of what may leave the securities account holds for two minutes of the market's clock:
// it is what the account could spare were every price that may trade in that time 3 % against
// it, far more than the feed moves a price in two minutes, so that all of it can still leave when
// it is posted while prices move.
constexpr qint64 kQuoteLifeSecs = 120;
constexpr double kQuoteMove = 0.03;

// What the interest query quotes as able to leave `account` in `currency` until `until`.
double quotable(DevServer& server, const QString& account, const QString& currency, const QDateTime& until)
{
    const AccountSeed& seed = AccountSeed::of(server);
    if (account == AccountSeed::kSecuritiesAccountId && !seed.quotedCash.contains(AccountSeed::fundKey(account, currency)))
        return server.tradeAccount().spareCashIfPricesMove(currency, kQuoteMove, until);
    return spareOf(server, account, currency);
}

// Whether `amount` may leave `account` in `currency` now: never more than it can spare now, nor
// more than the quote it was given while that holds.
bool mayLeave(DevServer& server, const QString& account, const QString& currency, double amount)
{
    if (amount > spareOf(server, account, currency) + 1e-9)
        return false;
    const AccountSeed& seed = AccountSeed::of(server);
    const auto quote = seed.quotes.constFind(AccountSeed::fundKey(account, currency));
    return quote == seed.quotes.constEnd() || quote->until < server.livePrices().now() || amount <= quote->amount + 1e-9;
}

// The amount of a money movement: whole cents above 0 and at most AccountSeed::kMaxAmount, given
// as a JSON number or as a text of digits (thousands separators allowed) with at most two
// decimals. -1 with the refusal's message for anything else.
double amountIn(const QJsonValue& value, QString* refusal)
{
    static const QRegularExpression text(QStringLiteral("^(?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d{1,2})?$"));
    double amount = -1;
    if (value.isDouble())
        amount = value.toDouble();
    else if (const QString given = value.toString().trimmed(); text.match(given).hasMatch())
        amount = QString(given).remove(QLatin1Char(',')).toDouble();
    if (std::isfinite(amount) && amount > AccountSeed::kMaxAmount) {
        *refusal = QStringLiteral("单笔金额不能超过9,999,999,999.99");
        return -1;
    }
    if (!AccountSeed::isCents(amount)) {
        *refusal = QStringLiteral("请输入正确的金额");
        return -1;
    }
    return amount;
}

// The securities account's cash is the asset records' cash: the signed-in clients hear that it
// changed, as they do after a fill.
void announceCash(DevServer& server)
{
    if (TradeServer* trade = TradeServer::of(server))
        trade->pushAssetChange();
}

void addDepositRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryExchangeCharge"), [&server](const HttpRequest&) {
        return DevServer::ok(AccountSeed::toArray(AccountSeed::of(server).deposits));
    });
    // Files are kept in a temporary folder of the run and answered with their object id.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/upload/uploadFile"), [&server](const HttpRequest& r) {
        const QList<MultipartField> fields = parseMultipart(r.header("Content-Type"), r.body);
        if (fields.isEmpty() || fields[0].name != QLatin1String("file") || fields[0].fileName.isEmpty())
            return DevServer::refused(QStringLiteral("请选择文件"));
        if (fields[0].data.isEmpty())
            return DevServer::refused(QStringLiteral("文件为空"));
        const QString id = AccountSeed::of(server).storeUpload(fields[0].fileName, fields[0].data);
        const QString url = server.restBaseUrl() + QStringLiteral("files/") + id;
        return DevServer::ok(QJsonObject{{"url", url}, {"object_id", id}, {"fileName", fields[0].fileName}});
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/xianxia"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const qint64 bankId = body.value(QStringLiteral("bankid")).toInteger();
        bool knownCard = false;
        for (const QJsonObject& c : seed.cards)
            knownCard = knownCard || c.value(QStringLiteral("id")).toInteger() == bankId;
        if (!knownCard)
            return DevServer::refused(QStringLiteral("请选择汇款银行卡"));
        const int cyn = body.value(QStringLiteral("cyn")).toInt();
        const QString currency = cyn == 2 ? QStringLiteral("HKD") : cyn == 3 ? QStringLiteral("USD") : cyn == 4 ? QStringLiteral("CNH") : QString();
        if (currency.isEmpty())
            return DevServer::refused(QStringLiteral("币种有误"));
        QString refusal;
        const double amount = amountIn(body.value(QStringLiteral("money")), &refusal);
        if (amount <= 0)
            return DevServer::refused(refusal);
        const QStringList files = body.value(QStringLiteral("files")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (files.isEmpty())
            return DevServer::refused(QStringLiteral("请上传汇款凭证"));
        for (const QString& id : files)
            if (!seed.hasUpload(id))
                return DevServer::refused(QStringLiteral("汇款凭证不存在"));
        const QString orderNo = QStringLiteral("DP%1").arg(seed.nextId());
        seed.deposits.prepend({{"id", seed.nextId()}, {"price", amount}, {"chargeDate", seed.today()},
                               {"currency", currency}, {"orderNo", orderNo}, {"status", 0}});
        // A notice in one currency for an account of another: the account receives the amount
        // changed at the day's rates.
        const QString target = body.value(QStringLiteral("targetCurrency")).toString();
        seed.flows.append(flow(seed, 3, "入金", currency, amount, target, creditedIn(currency, amount, target)));
        return DevServer::ok(QJsonObject{{"orderNo", orderNo}}, QStringLiteral("提交成功"));
    });
}

void addWithdrawalRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString currency = body.value(QStringLiteral("currency")).toString();
        const QString account = body.contains(QStringLiteral("userid")) ? AccountSeed::textOf(body.value(QStringLiteral("userid")))
                                                                         : AccountSeed::kSecuritiesAccountId;
        if (!isCurrency(currency) || !seed.cash.contains(account))
            return DevServer::refused(QStringLiteral("参数有误"));
        const QDateTime until = server.livePrices().now().addSecs(kQuoteLifeSecs);
        const double current = quotable(server, account, currency, until);
        seed.quotes.insert(AccountSeed::fundKey(account, currency), {current, until});
        HttpResponse answer = DevServer::ok(QJsonObject{{"currentCash", current},
                                                        {"interest", seed.penaltyRate(account, currency)},
                                                        {"withDrawcash", current},
                                                        {"remainderCash", 0},
                                                        {"levleRecordId", account == AccountSeed::kSecuritiesAccountId ? 7004 : 0}});
        answer.delayMs = seed.interestDelayMs.value(AccountSeed::fundKey(account, currency));
        return answer;
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        if (body.value(QStringLiteral("accountNo")).toString() != AccountSeed::kAccountNo)
            return DevServer::refused(QStringLiteral("交易账户不存在"));
        const QString currency = body.value(QStringLiteral("currency")).toString();
        if (!isCurrency(currency))
            return DevServer::refused(QStringLiteral("币种有误"));
        bool knownCard = false;
        for (const QJsonObject& c : seed.cards)
            knownCard = knownCard || c.value(QStringLiteral("id")).toInteger() == body.value(QStringLiteral("bankId")).toInteger();
        if (!knownCard)
            return DevServer::refused(QStringLiteral("请选择收款银行卡"));
        QString refusal;
        const double amount = amountIn(body.value(QStringLiteral("money")), &refusal);
        if (amount <= 0)
            return DevServer::refused(refusal);
        // Never more than the account can spare now (the quote allowed for prices moving while
        // it holds, but not for more), nor more than it was quoted.
        if (!mayLeave(server, AccountSeed::kSecuritiesAccountId, currency, amount))
            return DevServer::refused(QStringLiteral("可提现金额不足"));
        // The penalty interest comes out of the amount: the balance loses the amount, the card
        // receives the amount less the penalty.
        const double penalty = std::round(amount * seed.penaltyRate(AccountSeed::kSecuritiesAccountId, currency) * 100) / 100;
        seed.moveCash(AccountSeed::kSecuritiesAccountId, currency, -amount);
        SeedTradeAccount::MoneyTotals& totals = seed.securitiesTotals[currency];
        AccountSeed::move(totals.netIncome, -amount);
        AccountSeed::move(totals.todayWithdrawal, amount);
        seed.flows.append(flow(seed, 4, "出金", currency, amount, currency, amount - penalty));
        announceCash(server);
        return DevServer::ok(QJsonValue(), QStringLiteral("提现申请已提交"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString from = body.value(QStringLiteral("currency")).toString();
        if (!isCurrency(from))
            return DevServer::refused(QStringLiteral("币种有误"));
        const QString to = from == QLatin1String("HKD") ? QStringLiteral("CNH") : QStringLiteral("HKD");
        QString refusal;
        const double amount = amountIn(body.value(QStringLiteral("amount")), &refusal);
        if (amount <= 0)
            return DevServer::refused(refusal);
        if (amount > spareOf(server, AccountSeed::kSecuritiesAccountId, from) + 1e-9)
            return DevServer::refused(QStringLiteral("可兑换金额不足"));
        const double credited = std::round((from == QLatin1String("HKD") ? amount / routes_funds::kCnhBoughtForHkd
                                                                         : amount * routes_funds::kCnhSoldForHkd)
                                           * 100)
                                / 100;
        seed.moveCash(AccountSeed::kSecuritiesAccountId, from, -amount);
        seed.moveCash(AccountSeed::kSecuritiesAccountId, to, credited);
        // An exchange moves money out of one currency and into the other: 净转入 of both.
        seed.noteTransfer(from, -amount);
        seed.noteTransfer(to, credited);
        announceCash(server);
        QJsonObject row = flow(seed, 28, "货币兑换", from, amount, to, credited);
        row.insert(QStringLiteral("mark"), body.value(QStringLiteral("remark")).toString());
        seed.flows.append(row);
        return DevServer::ok(QJsonValue(), QStringLiteral("兑换成功"));
    });
}

void addTransferRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/organ/queryOrganList"), [&server](const HttpRequest&) {
        AccountSeed& seed = AccountSeed::of(server);
        QJsonArray out;
        for (QJsonObject account : seed.transferAccounts) {
            const QString id = AccountSeed::textOf(account.value(QStringLiteral("id")));
            // The server writes the balance as a number, as a text, or leaves it out.
            if (id == AccountSeed::kSecuritiesAccountId)
                account.insert(QStringLiteral("money"), spareOf(server, id, QStringLiteral("HKD")));
            else if (id == QLatin1String("88002"))
                account.insert(QStringLiteral("money"), AccountSeed::money(seed.cash[id][QStringLiteral("HKD")]));
            out.append(account);
        }
        return DevServer::ok(out);
    });
    // "innerTransefer" is the server's own spelling.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString source = AccountSeed::textOf(body.value(QStringLiteral("sourceid")));
        const QString target = AccountSeed::textOf(body.value(QStringLiteral("targetid")));
        const QString currency = body.value(QStringLiteral("currency")).toString();
        if (!seed.cash.contains(source) || !seed.cash.contains(target))
            return DevServer::refused(QStringLiteral("账户不存在"));
        if (source == target)
            return DevServer::refused(QStringLiteral("转出账户与转入账户不能相同"));
        if (!isCurrency(currency))
            return DevServer::refused(QStringLiteral("币种有误"));
        QString refusal;
        const double amount = amountIn(body.value(QStringLiteral("money")), &refusal);
        if (amount <= 0)
            return DevServer::refused(refusal);
        if (!mayLeave(server, source, currency, amount))
            return DevServer::refused(QStringLiteral("转出金额超过可转出金额"));
        // As with a withdrawal, the penalty interest comes out of the amount moved.
        const double arriving = amount - std::round(amount * seed.penaltyRate(source, currency) * 100) / 100;
        seed.moveCash(source, currency, -amount);
        seed.moveCash(target, currency, arriving);
        if (source == AccountSeed::kSecuritiesAccountId)
            seed.noteTransfer(currency, -amount);
        if (target == AccountSeed::kSecuritiesAccountId)
            seed.noteTransfer(currency, arriving);
        announceCash(server);
        QJsonObject row = flow(seed, 27, "内部转账", currency, amount, currency, arriving);
        row.insert(QStringLiteral("sourceAccount"), source);
        row.insert(QStringLiteral("targetAccount"), target);
        row.insert(QStringLiteral("mark"), body.value(QStringLiteral("mark")).toString());
        seed.flows.append(row);
        return DevServer::ok(QJsonObject{{"orderNo", row.value(QStringLiteral("orderNo"))}}, QStringLiteral("转账成功"));
    });
}

// Month-end statements of the last year, and a daily one for each day with deals.
QList<QJsonObject> statementsOf(AccountSeed& seed)
{
    QList<QJsonObject> out;
    const QDate today = QDate::fromString(seed.today(), Qt::ISODate);
    for (int m = 1; m <= 12; ++m) {
        const QDate monthEnd = QDate(today.year(), today.month(), 1).addMonths(-m + 1).addDays(-1);
        out.append({{"date", monthEnd.toString(Qt::ISODate)}, {"name", QString(monthEnd.toString(QStringLiteral("yyyy年MM月")) + QStringLiteral("月结单"))}});
    }
    for (const QJsonObject& d : seed.deals) {
        const QString day = d.value(QStringLiteral("tradeTime")).toString().left(10);
        if (out.isEmpty() || out.last().value(QStringLiteral("date")).toString() != day)
            out.append({{"date", day}, {"name", QString(day + QStringLiteral(" 日结单"))}});
    }
    return out;
}

void addStatementRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/querysettlement"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QList<QJsonObject> rows = AccountSeed::inRange(statementsOf(seed), QStringLiteral("date"),
                                                             body.value(QStringLiteral("startDate")).toString(),
                                                             body.value(QStringLiteral("endDate")).toString());
        // No statement in the range: the server answers null.
        return DevServer::ok(rows.isEmpty() ? QJsonValue() : QJsonValue(AccountSeed::toArray(rows)));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/sendBill"), [&server](const HttpRequest& r) {
        const QString date = AccountSeed::bodyOf(r).value(QStringLiteral("date")).toString();
        for (const QJsonObject& s : statementsOf(AccountSeed::of(server)))
            if (s.value(QStringLiteral("date")).toString() == date)
                return DevServer::ok(QJsonValue(), QStringLiteral("发送成功"));
        return DevServer::refused(QStringLiteral("结单不存在"));
    });
}

}  // namespace routes_funds
}  // namespace

void addFundRoutes(DevServer& server)
{
    routes_funds::addDepositRoutes(server);
    routes_funds::addWithdrawalRoutes(server);
    routes_funds::addTransferRoutes(server);
    routes_funds::addStatementRoutes(server);
}
