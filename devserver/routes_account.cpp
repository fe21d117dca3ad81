// The demo user's OTC option contracts, financing contract, capital flows and deal history.
#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include "dev_accounts.h"
#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

namespace {
namespace routes_account {

// An empty filter lets every row through. Otherwise one of the keys has to contain the text, in
// any letter case; a key the row lacks reads as empty and so cannot match.
bool matches(const QJsonObject& row, const QString& filter, std::initializer_list<const char*> keys)
{
    if (filter.isEmpty())
        return true;
    for (const char* key : keys)
        if (row.value(QLatin1String(key)).toString().contains(filter, Qt::CaseInsensitive))
            return true;
    return false;
}

// Both ids are compared as text. The result points into the list, so that handlers can edit the
// record in place; it must not be kept across a change to the list's size, such as the prepend in
// saveRecord.
QJsonObject* findRecord(QList<QJsonObject>& rows, const QJsonValue& id)
{
    const QString wanted = AccountSeed::textOf(id);
    for (QJsonObject& row : rows)
        if (AccountSeed::textOf(row.value(QStringLiteral("id"))) == wanted)
            return &row;
    return nullptr;
}

// Gives the first record whose statusVal is "effect", or nullptr. Once a handler has moved a
// contract on to another status it is no longer found here, which is why a second change or stop
// request is refused unless another contract is in effect.
QJsonObject* effectContract(AccountSeed& seed)
{
    for (QJsonObject& r : seed.financeRecords)
        if (r.value(QStringLiteral("statusVal")).toString() == QLatin1String("effect"))
            return &r;
    return nullptr;
}

// Status 5 divides the contracts between the first two lists: getUsersOption leaves it out and
// getEndUsersOption takes nothing else. The detail route looks through all of them.
void addOptionRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        const QString status = AccountSeed::textOf(body.value(QStringLiteral("status")));
        QJsonArray out;
        for (const QJsonObject& o : seed.options) {
            // Made into text to compare with the requested status; a contract without a status
            // counts as "0".
            const QString own = QString::number(o.value(QStringLiteral("status")).toInt());
            // Ended contracts are dropped before the requested status counts, so asking for status
            // 5 here selects nothing and is answered with null.
            if (own == QLatin1String("5") || (!status.isEmpty() && own != status))
                continue;
            if (matches(o, body.value(QStringLiteral("contractno")).toString(), {"contractNo"})
                && matches(o, body.value(QStringLiteral("codeOrName")).toString(), {"code", "commodity"}))
                out.append(o);
        }
        // The server answers an empty selection with null, not with an empty list.
        return DevServer::ok(out.isEmpty() ? QJsonValue() : QJsonValue(out));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/getEndUsersOption"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        // Ended contracts are collected first, because the date range is applied to a whole list,
        // by stopDate.
        QList<QJsonObject> ended;
        for (const QJsonObject& o : seed.options)
            if (o.value(QStringLiteral("status")).toInt() == 5)
                ended.append(o);
        QJsonArray out;
        for (const QJsonObject& o : AccountSeed::inRange(ended, QStringLiteral("stopDate"),
                                                         body.value(QStringLiteral("startDate")).toString(),
                                                         body.value(QStringLiteral("endDate")).toString()))
            if (matches(o, body.value(QStringLiteral("name")).toString(), {"contractNo"})
                && matches(o, body.value(QStringLiteral("codeOrName")).toString(), {"code", "commodity"}))
                out.append(o);
        // An empty selection is an empty list here, unlike the null of getUsersOption.
        return DevServer::ok(out);
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/getUsersOptionInfo"), [&server](const HttpRequest& r) {
        const QJsonObject* contract = findRecord(AccountSeed::of(server).options, AccountSeed::bodyOf(r).value(QStringLiteral("id")));
        return contract ? DevServer::ok(*contract) : DevServer::refused(QStringLiteral("合约不存在"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/option/addOptionFile"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        QJsonObject* contract = findRecord(seed.options, body.value(QStringLiteral("id")));
        if (!contract)
            return DevServer::refused(QStringLiteral("合约不存在"));
        // Only a contract at status 6 takes a file. Success moves it to 1, so sending the same
        // request again is refused.
        if (contract->value(QStringLiteral("status")).toInt() != 6)
            return DevServer::refused(QStringLiteral("该合约无需上传协议"));
        const QJsonArray files = body.value(QStringLiteral("file")).toArray();
        if (files.isEmpty())
            return DevServer::refused(QStringLiteral("请先上传pdf文件"));
        // Only the first file counts, and its url has to be the id of an upload the seed knows.
        // All checks come before the first insert, so a refused request leaves the contract as it
        // was.
        const QString objectId = files[0].toObject().value(QStringLiteral("url")).toString();
        if (!seed.hasUpload(objectId))
            return DevServer::refused(QStringLiteral("文件不存在"));
        contract->insert(QStringLiteral("file1"), objectId);
        contract->insert(QStringLiteral("status"), 1);
        // The text shown for the status is stored beside the number and has to change with it.
        contract->insert(QStringLiteral("statusStr"), QStringLiteral("待审核-新增"));
        return DevServer::ok(QJsonValue(), QStringLiteral("上传成功"));
    });
}

// The financing handlers move a record along by its statusVal: saveRecord adds one at
// "applyCheck", changeContractRate takes "effect" to "changeCheck", and stopping takes "effect" to
// "stopSign" and, once signed, to "stopCheck". None of them sets "effect", so a new application
// stays under review as far as these handlers go.
void addFinancingRoutes(DevServer& server)
{
    const QString base = QStringLiteral("ZadovodAvuVUD/userApplyRecord/");
    // The customer confirms the data as it stands: the review is done until the next one is due.
    server.addRestRoute(QStringLiteral("Customer/user/oneClickUpdate"), [&server](const HttpRequest& r) {
        // sessionUser() fills this in when the request has no valid session, and it is then
        // returned as it is.
        HttpResponse refusal;
        DevAccounts::User* user = DevAccounts::of(server).sessionUser(r, &refusal);
        if (!user)
            return refusal;
        user->annualState = 0;
        user->annualMark.clear();
        return DevServer::ok(QJsonValue(), QStringLiteral("确认成功"));
    });
    server.addRestRoute(base + QStringLiteral("recordPullList"), [](const HttpRequest&) {
        // Turns pairs of id and text into the objects the pick lists are made of. The ids matter
        // to saveRecord, which builds the texts again from them: lever "2" becomes "1:2" and month
        // "6" becomes "6个月".
        auto items = [](std::initializer_list<std::pair<const char*, const char*>> list) {
            QJsonArray out;
            for (const auto& [id, content] : list)
                out.append(QJsonObject{{"ID", id}, {"Content", content}});
            return out;
        };
        return DevServer::ok(QJsonObject{
            {"effectMonthList", items({{"3", "3个月"}, {"6", "6个月"}, {"12", "12个月"}})},
            {"levelRateList", items({{"1", "1:1"}, {"2", "1:2"}, {"3", "1:3"}})},
            {"warnLineList", items({{"1", "130%"}, {"2", "140%"}})},
            {"closeLineList", items({{"1", "110%"}, {"2", "120%"}})}});
    });
    server.addRestRoute(base + QStringLiteral("queryRecord"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonValue id = AccountSeed::bodyOf(r).value(QStringLiteral("id"));
        // Without an id the whole list is the answer. With one, the answer is a list of that
        // single record, or null when there is none.
        if (id.isUndefined() || id.isNull())
            return DevServer::ok(AccountSeed::toArray(seed.financeRecords));
        const QJsonObject* one = findRecord(seed.financeRecords, id);
        return DevServer::ok(one ? QJsonValue(QJsonArray{*one}) : QJsonValue());
    });
    server.addRestRoute(base + QStringLiteral("saveRecord"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject body = AccountSeed::bodyOf(r);
        if (body.value(QStringLiteral("accountNo")).toString() != AccountSeed::kAccountNo)
            return DevServer::refused(QStringLiteral("交易账户不存在"));
        // One application may be under review at a time; while a record is at "applyCheck" a
        // further one is refused.
        for (const QJsonObject& rec : seed.financeRecords)
            if (rec.value(QStringLiteral("statusVal")).toString() == QLatin1String("applyCheck"))
                return DevServer::refused(QStringLiteral("您已有审核中的融资申请"));
        // The new record starts as a copy of the first one, so every field not set below keeps
        // that record's value. The list must therefore not be empty. It is a copy by value, and
        // the record it came from stays unchanged.
        QJsonObject rec = seed.financeRecords.first();
        rec.insert(QStringLiteral("id"), seed.nextId());
        rec.insert(QStringLiteral("leverRate"), QString(QStringLiteral("1:") + body.value(QStringLiteral("leverRate")).toString()));
        rec.insert(QStringLiteral("effectMonth"), QString(body.value(QStringLiteral("effectMonth")).toString() + QStringLiteral("个月")));
        rec.insert(QStringLiteral("status"), QStringLiteral("审核中"));
        rec.insert(QStringLiteral("statusVal"), QStringLiteral("applyCheck"));
        // An application has no term yet, so both dates are empty, its principal is "0" and
        // neither the change nor the stop button is on.
        rec.insert(QStringLiteral("takeEffectDate"), QString());
        rec.insert(QStringLiteral("expireDate"), QString());
        rec.insert(QStringLiteral("applyDate"), seed.now());
        rec.insert(QStringLiteral("enRealCash"), QStringLiteral("0"));
        rec.insert(QStringLiteral("changeContractButton"), 0);
        rec.insert(QStringLiteral("stopContractButton"), 0);
        // Goes to the front, so it is also the record the next application is copied from.
        seed.financeRecords.prepend(rec);
        // The trade account now names this application: the next trade login shows its terms.
        if (DevAccounts::User* user = DevAccounts::of(server).sessionUser(r, nullptr))
            user->applyId = rec.value(QStringLiteral("id")).toInteger();
        return DevServer::ok(QJsonValue(), QStringLiteral("申请已提交"));
    });
    server.addRestRoute(base + QStringLiteral("changeContractRate"), [&server](const HttpRequest& r) {
        QJsonObject* contract = effectContract(AccountSeed::of(server));
        if (!contract)
            return DevServer::refused(QStringLiteral("没有生效中的融资合同"));
        // The rate is stored as the text the request gives, whereas saveRecord puts "1:" in front
        // of its own.
        contract->insert(QStringLiteral("leverRate"), AccountSeed::bodyOf(r).value(QStringLiteral("rate")).toString());
        contract->insert(QStringLiteral("status"), QStringLiteral("变更审核中"));
        contract->insert(QStringLiteral("statusVal"), QStringLiteral("changeCheck"));
        return DevServer::ok(QJsonValue(), QStringLiteral("变更申请已提交"));
    });
    server.addRestRoute(base + QStringLiteral("renewalLevelRecord"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        QJsonObject* rec = findRecord(AccountSeed::of(server).financeRecords, body.value(QStringLiteral("id")));
        if (!rec)
            return DevServer::refused(QStringLiteral("融资记录不存在"));
        // Type 3 is a lock: it is tested before the requested type, and since the handler accepts
        // just 1 and 2, a request can neither set it nor lift it.
        if (rec->value(QStringLiteral("renewalType")).toInt() == 3)
            return DevServer::refused(QStringLiteral("到期方式已锁定，不可修改"));
        const int types = body.value(QStringLiteral("types")).toInt();
        if (types != 1 && types != 2)
            return DevServer::refused(QStringLiteral("到期方式有误"));
        rec->insert(QStringLiteral("renewalType"), types);
        rec->insert(QStringLiteral("renewalTypeStr"), types == 1 ? QStringLiteral("自动续期") : QStringLiteral("到期终止"));
        return DevServer::ok(QJsonValue(), QStringLiteral("修改成功"));
    });
    // The contract's principal, its penalty for ending early, and what is left to withdraw once
    // the penalty is taken out of the principal.
    const auto stopDetail = [](AccountSeed& seed, const QJsonObject* contract) {
        // Without a contract the principal is 0, and so are the penalty and the amount left to
        // withdraw.
        const double principal = contract ? AccountSeed::amountOf(contract->value(QStringLiteral("enRealCash"))) : 0.0;
        // Rounded to cents before it is subtracted, so the penalty and the remainder add up to the
        // principal: a raw penalty of 12.346 becomes 12.35, and a principal of 1000 leaves 987.65.
        const double penalty = std::round(principal * AccountSeed::kContractPenaltyRate * 100) / 100;
        return QJsonObject{{"realName", DevAccounts::kDemoRealName}, {"stopDate", seed.today()}, {"currentMoney", principal},
                           {"penaltyInterest", penalty}, {"drawTotal", principal - penalty}};
    };
    // The handler holds its own copy of stopDetail, because the local one is gone by the time a
    // request arrives. With no contract in effect it answers zeros instead of refusing.
    server.addRestRoute(base + QStringLiteral("queryStopLevelDetail"), [&server, stopDetail](const HttpRequest&) {
        AccountSeed& seed = AccountSeed::of(server);
        QJsonObject detail = stopDetail(seed, effectContract(seed));
        // This reply carries the amounts alone; the name and date belong to the signing routes
        // below.
        detail.remove(QStringLiteral("realName"));
        detail.remove(QStringLiteral("stopDate"));
        return DevServer::ok(detail);
    });
    server.addRestRoute(base + QStringLiteral("stopLevelRecord"), [&server](const HttpRequest&) {
        QJsonObject* contract = effectContract(AccountSeed::of(server));
        if (!contract)
            return DevServer::refused(QStringLiteral("没有生效中的融资合同"));
        // From here on effectContract() passes this record over, and confirmSignLevelRecord
        // accepts it.
        contract->insert(QStringLiteral("status"), QStringLiteral("待签署"));
        contract->insert(QStringLiteral("statusVal"), QStringLiteral("stopSign"));
        contract->insert(QStringLiteral("stopSubmitDate"), AccountSeed::of(server).today());
        return DevServer::ok(QJsonValue(), QStringLiteral("提前终止申请已提交"));
    });
    // Both names get the same handler. It finds the record by "applyId" whatever its status, and
    // the stop date it shows is the day of the request, not the stored stopSubmitDate.
    for (const char* name : {"signLevelRecordDetail", "queryHisSignRecord"}) {
        server.addRestRoute(base + QLatin1String(name), [&server, stopDetail](const HttpRequest& r) {
            AccountSeed& seed = AccountSeed::of(server);
            const QJsonObject* rec = findRecord(seed.financeRecords, AccountSeed::bodyOf(r).value(QStringLiteral("applyId")));
            if (!rec)
                return DevServer::refused(QStringLiteral("融资记录不存在"));
            return DevServer::ok(stopDetail(seed, rec));
        });
    }
    server.addRestRoute(base + QStringLiteral("confirmSignLevelRecord"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        QJsonObject* rec = findRecord(seed.financeRecords, AccountSeed::bodyOf(r).value(QStringLiteral("applyId")));
        // Only a record waiting for its signature can be signed. Signing moves it to "stopCheck",
        // so a second attempt gets the same refusal as an unknown id.
        if (!rec || rec->value(QStringLiteral("statusVal")).toString() != QLatin1String("stopSign"))
            return DevServer::refused(QStringLiteral("没有待签署的终止协议"));
        rec->insert(QStringLiteral("status"), QStringLiteral("终止审核中"));
        rec->insert(QStringLiteral("statusVal"), QStringLiteral("stopCheck"));
        rec->insert(QStringLiteral("stopCheckDate"), seed.today());
        return DevServer::ok(QJsonValue(), QStringLiteral("签署成功"));
    });
    server.addRestRoute(base + QStringLiteral("queryLastTradeDate"), [&server](const HttpRequest& r) {
        AccountSeed& seed = AccountSeed::of(server);
        const QJsonObject* rec = findRecord(seed.financeRecords, AccountSeed::bodyOf(r).value(QStringLiteral("id")));
        if (!rec)
            return DevServer::refused(QStringLiteral("融资记录不存在"));
        // The last trading day is the record's expiry date, which is an empty text for an
        // application that saveRecord has just made.
        return DevServer::ok(rec->value(QStringLiteral("expireDate")));
    });
    server.addRestRoute(base + QStringLiteral("levelRecordNotRemind"), [&server](const HttpRequest& r) {
        // Only checks that the record exists; nothing is stored.
        if (!findRecord(AccountSeed::of(server).financeRecords, AccountSeed::bodyOf(r).value(QStringLiteral("id"))))
            return DevServer::refused(QStringLiteral("融资记录不存在"));
        return DevServer::ok(QJsonValue(), QStringLiteral("设置成功"));
    });
}

void addFlowRoutes(DevServer& server)
{
    // Capital flows of one or more kinds within the request's date range.
    const auto flowRoute = [&server](QList<int> types, const char* startKey, const char* endKey, bool typeFromBody) {
        // The handler outlives this call, so it copies the kinds and the key pointers. The
        // pointers stay valid because the callers below pass string literals.
        return [&server, types, startKey, endKey, typeFromBody](const HttpRequest& r) {
            AccountSeed& seed = AccountSeed::of(server);
            const QJsonObject body = AccountSeed::bodyOf(r);
            // The route's own kinds are the default, and a type in the request replaces them where
            // the route allows it: queryUserTransfer gives kinds 27 and 28 without a type and just
            // 27 when asked for 27. Routes that pass false ignore the field.
            QList<int> wanted = types;
            if (typeFromBody && body.contains(QStringLiteral("type")))
                wanted = {AccountSeed::textOf(body.value(QStringLiteral("type"))).toInt()};
            QList<QJsonObject> rows;
            for (const QJsonObject& f : seed.flows)
                if (wanted.contains(f.value(QStringLiteral("type")).toInt()))
                    rows.append(f);
            rows = AccountSeed::inRange(rows, QStringLiteral("createDate"), body.value(QLatin1String(startKey)).toString(),
                                        body.value(QLatin1String(endKey)).toString());
            // Newest first. The dates are compared as text, which follows time only while
            // createDate is written from year down to second with fixed widths. Rows with equal
            // dates may come in any order.
            std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
                return a.value(QStringLiteral("createDate")).toString() > b.value(QStringLiteral("createDate")).toString();
            });
            return DevServer::ok(AccountSeed::toArray(rows));
        };
    };
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), flowRoute({3}, "startDate", "endDate", true));
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryTradeYk"), flowRoute({30}, "startDate", "endDate", false));
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryTradeSxf"), flowRoute({31}, "startDate", "endDate", false));
    // This route names its range "dateStart" and "dateEnd", which is why the keys are parameters
    // of flowRoute.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity"), flowRoute({32, 33}, "dateStart", "dateEnd", false));
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryUserTransfer"), flowRoute({27, 28}, "startDate", "endDate", true));
}

void addDealRoutes(DevServer& server)
{
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        QJsonArray out;
        // Narrowed by trade time first, then by the search text, which may be part of the
        // contract's number or its name.
        for (const QJsonObject& d : AccountSeed::inRange(AccountSeed::of(server).deals, QStringLiteral("tradeTime"),
                                                         body.value(QStringLiteral("startDate")).toString(),
                                                         body.value(QStringLiteral("endDate")).toString()))
            if (matches(d, body.value(QStringLiteral("codeOrname")).toString(), {"contractNo", "contractName"}))
                out.append(d);
        return DevServer::ok(out, QStringLiteral("success"));
    });
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal"), [&server](const HttpRequest& r) {
        const QJsonObject body = AccountSeed::bodyOf(r);
        // One row per stock and direction: quantities summed, the price averaged by quantity.
        QMap<QString, QJsonObject> rows;
        // Keeps the unrounded turnover of each row, so that rounding does not build up from deal
        // to deal. Deals of 100 at 10 and 300 at 12 sum to 4600 over 400 shares, which gives a
        // price of 11.5.
        QMap<QString, double> amounts;
        for (const QJsonObject& d : AccountSeed::inRange(AccountSeed::of(server).deals, QStringLiteral("tradeTime"),
                                                         body.value(QStringLiteral("startTime")).toString(),
                                                         body.value(QStringLiteral("endTime")).toString())) {
            if (!matches(d, body.value(QStringLiteral("codeOrname")).toString(), {"contractNo", "contractName"}))
                continue;
            // Buys and sells of one stock get separate rows because the direction is part of the
            // key. The map is sorted by this text, so the reply is ordered by code and not by
            // time.
            const QString key = d.value(QStringLiteral("innerCode")).toString() + QLatin1Char('/')
                                + QString::number(d.value(QStringLiteral("tradeFlag")).toInt());
            // For the first deal of a key this is an empty object, so the quantity and the profit
            // start from 0.
            QJsonObject row = rows.value(key);
            const qint64 num = row.value(QStringLiteral("num")).toInteger() + d.value(QStringLiteral("tradeNums")).toInteger();
            amounts[key] += d.value(QStringLiteral("tradeNums")).toDouble() * d.value(QStringLiteral("tradePrice")).toDouble();
            // The row is built anew for each deal: quantity, money and profit carry the running
            // totals, while the date, the name and the other fields are those of the last deal
            // read. The right side is complete before the assignment, so it still reads the old
            // row's "yk".
            row = {{"cny", d.value(QStringLiteral("currency"))},
                   {"code", d.value(QStringLiteral("contractNo"))},
                   {"commodityid", d.value(QStringLiteral("stockId"))},
                   {"marketCode", d.value(QStringLiteral("marketCode"))},
                   {"date", d.value(QStringLiteral("tradeTime")).toString().left(10)},
                   {"name", d.value(QStringLiteral("contractName"))},
                   {"num", num},
                   {"money", std::round(amounts[key] * 100) / 100},
                   {"price", std::round(amounts[key] / num * 1000) / 1000},
                   {"tradeType", d.value(QStringLiteral("tradeFlag"))},
                   {"tradeTypeName", d.value(QStringLiteral("tradeFlagStr"))},
                   {"yk", std::round((row.value(QStringLiteral("yk")).toDouble() + d.value(QStringLiteral("yk")).toDouble()) * 100) / 100},
                   {"innerCode", d.value(QStringLiteral("innerCode"))}};
            rows.insert(key, row);
        }
        // With no deals the reply has just a code and a message, not an empty list as
        // queryStockDeal gives.
        if (rows.isEmpty())
            return DevServer::json({{"code", "0"}, {"msg", "success"}});
        return DevServer::ok(AccountSeed::toArray(rows.values()));
    });
}

}  // namespace routes_account
}  // namespace

// This only registers the handlers. They fetch the account seed again at each request, so a change
// made by one is seen by the next.
void addAccountRoutes(DevServer& server)
{
    routes_account::addOptionRoutes(server);
    routes_account::addFinancingRoutes(server);
    routes_account::addFlowRoutes(server);
    routes_account::addDealRoutes(server);
}
