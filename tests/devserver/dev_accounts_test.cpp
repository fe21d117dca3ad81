// The demo user's accounts as a broker's would keep them: every money movement and every fill moves
// the one cash that the asset records show, fills reach the deal records, algorithmic orders fill
// slice by slice over their window with pushes and never spend what the account does not have,
// and the market's clock can be set to any session minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "trade_msg.pb.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTime>

#include "common/rate.h"
#include "dev_accounts.h"
#include "dev_rest_fixture.h"
#include "live_prices.h"
#include "pages/main/position_book.h"
#include "pages/main/position_pnl.h"
#include "quote_feed_publisher.h"
#include "seed_account.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "services/bean/reference_data.h"
#include "services/bean/trade_record_models.h"
#include "services/bean/unit_asset.h"
#include "trade_server.h"
#include "utils/common/json_reader.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"

namespace {
namespace dev_accounts_test {

// A week of the past: Monday the 7th, the Saturday the 12th.
QDateTime onDay(int day, int hour, int minute)
{
    return SeedQuotes::brokerTime(QDate(2026, 12, day), QTime(hour, minute));
}

// The trading socket as the program uses it: signed in with the session, sending orders and
// keeping every frame the server writes.
class TradeClient final {
public:
    struct Frame {
        int type = 0;
        int status = 0;
        QByteArray body;
    };

    TradeClient(quint16 port, const QString& token)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] {
            m_splitter.feed(m_socket.readAll(), [this](const FrameSplitter::Frame& f) {
                m_frames.append({f.type, f.status, ByteUtils::body(f.bytes).toByteArray()});
            });
        });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        ConnRequest login;
        login.set_clientid(DevAccounts::kDemoUserId);
        login.set_token(token.toStdString());
        m_socket.write(ByteUtils::packageData(SYS_OP_INIT, &login));
    }

    bool signedIn() const
    {
        return std::any_of(m_frames.cbegin(), m_frames.cend(), [](const Frame& f) { return f.type == SYS_OP_INIT && f.status == 0; });
    }
    void send(int type, const google::protobuf::MessageLite& message) { m_socket.write(ByteUtils::packageData(type, &message)); }
    int count(int type) const
    {
        return static_cast<int>(std::count_if(m_frames.cbegin(), m_frames.cend(), [type](const Frame& f) { return f.type == type; }));
    }
    // The pushes of one order, oldest first.
    QList<OrderInfo> pushesOf(qint64 orderNo) const
    {
        QList<OrderInfo> out;
        for (const Frame& f : m_frames) {
            OrderInfo info;
            if (f.type == ST_MSG_ORDER && info.ParseFromArray(f.body.constData(), static_cast<int>(f.body.size())) && info.orderno() == orderNo)
                out.append(info);
        }
        return out;
    }
    QList<int> statesOf(qint64 orderNo) const
    {
        QList<int> out;
        for (const OrderInfo& info : pushesOf(orderNo))
            out.append(info.orderstatus());
        return out;
    }
    std::string memoOf(qint64 orderNo) const
    {
        const QList<OrderInfo> pushes = pushesOf(orderNo);
        return pushes.isEmpty() ? std::string() : pushes.last().ordermemo();
    }

private:
    QTcpSocket m_socket;
    FrameSplitter m_splitter;
    QList<Frame> m_frames;
};

class DevAccountsTest : public DevRest {
protected:
    void SetUp() override
    {
        DevRest::SetUp();
        server->setUniverseSize(120);
        token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
    }

    // The market stands still at `at`: the prices move only when a test moves them.
    void holdClock(const QDateTime& at) { server->livePrices().setClock([at] { return at; }); }

    QJsonObject asset(const QString& currency)
    {
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList")).value(QStringLiteral("data")).toArray())
            if (v.toObject().value(QStringLiteral("currency")).toString() == currency)
                return v.toObject();
        return {};
    }
    double figure(const QString& currency, const char* key) { return asset(currency).value(QLatin1String(key)).toDouble(); }

    QJsonObject position(const QString& innerCode, int openType)
    {
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray()) {
            const QJsonObject p = v.toObject();
            if (p.value(QStringLiteral("innerCode")).toString() == innerCode && p.value(QStringLiteral("openType")).toInt() == openType)
                return p;
        }
        return {};
    }

    QJsonObject algoRow(qint64 id)
    {
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/algo/algoQuery"), {{"algoType", 0}}).value(QStringLiteral("data")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
        return {};
    }

    // The cheapest tradable stock of `type` that the account does not hold.
    QJsonObject cheapestUnheld(int type)
    {
        QJsonObject best;
        for (int skip = 0;; ++skip) {
            const QJsonObject s = unheldStock(type, skip);
            if (s.isEmpty())
                return best;
            if (best.isEmpty() || s.value(QStringLiteral("lastPrice")).toDouble() < best.value(QStringLiteral("lastPrice")).toDouble())
                best = s;
        }
    }

    // A tradable stock of `type` that the account does not hold, the `skip`-th of them.
    QJsonObject unheldStock(int type, int skip = 0)
    {
        const QJsonArray held = server->tradeAccount().positions();
        for (const QJsonObject& s : SeedQuotes::universe(server->universeSize()).stocks) {
            const bool holding = std::any_of(held.begin(), held.end(), [&](const QJsonValue& p) {
                return p.toObject().value(QStringLiteral("innerCode")) == s.value(QStringLiteral("innerCode"));
            });
            if (!holding && s.value(QStringLiteral("type")).toInt() == type && server->tradeAccount().tradableStock(s.value(QStringLiteral("id")).toInteger())
                && skip-- == 0)
                return s;
        }
        return {};
    }

    TradeClient& connectClient()
    {
        m_client = std::make_unique<TradeClient>(server->ports().trade, token);
        EXPECT_TRUE(waitUntil([&] { return m_client->signedIn(); }));
        return *m_client;
    }

    std::unique_ptr<TradeClient> m_client;
};

TEST_F(DevAccountsTest, EveryMoneyMovementMovesTheFiguresItShows)
{
    holdClock(onDay(12, 11, 0));  // a Saturday: no price moves
    const double hkdCash = figure(QStringLiteral("HKD"), "realcash");
    const double hkdCurrent = figure(QStringLiteral("HKD"), "currentCash");
    const double hkdFree = figure(QStringLiteral("HKD"), "fycash");
    const double cnhCash = figure(QStringLiteral("CNH"), "realcash");
    const auto withdrawable = [&](const QString& currency) {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"), {{"currency", currency}}).value(QStringLiteral("data")).toObject();
    };
    const auto withdraw = [&](const QString& currency, double amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
                    {{"accountNo", AccountSeed::kAccountNo}, {"money", amount}, {"bankId", 601}, {"currency", currency}});
    };
    const double hkdNet = figure(QStringLiteral("HKD"), "netIncome");
    const double hkdTransferred = figure(QStringLiteral("HKD"), "totalTransfercash");
    const double cnhTransferred = figure(QStringLiteral("CNH"), "totalTransfercash");
    const double hkdTotalYk = figure(QStringLiteral("HKD"), "totalyk");
    const double hkdTodayYk = figure(QStringLiteral("HKD"), "todayyk");
    // What may be withdrawn is what the account can spare: never its margin, never frozen money.
    const QJsonObject quoted = withdrawable(QStringLiteral("HKD"));
    const double spare = std::min(hkdCash - figure(QStringLiteral("HKD"), "frozencash"), hkdFree);
    EXPECT_NEAR(quoted.value(QStringLiteral("currentCash")).toDouble(), spare, 0.01);
    EXPECT_LE(quoted.value(QStringLiteral("currentCash")).toDouble(), spare);
    const double rate = quoted.value(QStringLiteral("interest")).toDouble();
    ASSERT_GT(rate, 0.0);  // the financing contract in effect charges a penalty

    // A withdrawal with its penalty: the account loses the amount, the card gets the amount less
    // the penalty, as the preview says.
    EXPECT_EQ(withdraw(QStringLiteral("HKD"), 20000).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "realcash"), hkdCash - 20000, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "currentCash"), hkdCurrent - 20000, 0.01);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "fycash"), hkdFree - 20000, 0.01);
    const QJsonObject out = rest(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), {{"type", 4}})
                                .value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(out.value(QStringLiteral("money")).toString(), QStringLiteral("20,000.00"));
    EXPECT_EQ(out.value(QStringLiteral("targetMoney")).toString(), AccountSeed::money(20000 - 20000 * rate));
    // 净入金 is deposits less withdrawals; the profit figures do not move with money.
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "netIncome"), hkdNet - 20000, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "todayWithdrawal"), 20000, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "totalTransfercash"), hkdTransferred, 0.005);

    // An exchange moves both currencies at the seeded rate.
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), {{"currency", "HKD"}, {"amount", "10912"}, {"remark", ""}})
                  .value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "realcash"), hkdCash - 30912, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("CNH"), "realcash"), cnhCash + 10000, 0.005);
    // 净转入 is transfers and exchanges in less out; 净入金 stays.
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "netIncome"), hkdNet - 20000, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "totalTransfercash"), hkdTransferred - 10912, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("CNH"), "totalTransfercash"), cnhTransferred + 10000, 0.005);

    // A transfer out of the securities account, the penalty taken out of what arrives.
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                   {{"sourceid", AccountSeed::kSecuritiesAccountId}, {"targetid", "88002"}, {"money", 5000}, {"mark", ""}, {"currency", "HKD"}})
                  .value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "realcash"), hkdCash - 35912, 0.005);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "totalTransfercash"), hkdTransferred - 15912, 0.005);
    const QJsonArray organs = rest(QStringLiteral("ZadovodAvuVUD/organ/queryOrganList")).value(QStringLiteral("data")).toArray();
    EXPECT_EQ(organs.at(1).toObject().value(QStringLiteral("money")).toString(), AccountSeed::money(35200 + 5000 - 5000 * rate));
    // Money movements move no profit: 总盈亏 and 今日盈亏 read as before.
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "totalyk"), hkdTotalYk, 0.01);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "todayyk"), hkdTodayYk, 0.01);
    const double current = figure(QStringLiteral("HKD"), "currentCash");
    EXPECT_NEAR(current - figure(QStringLiteral("HKD"), "lastdaycash") - figure(QStringLiteral("HKD"), "todayDeposit")
                    + figure(QStringLiteral("HKD"), "todayWithdrawal") - figure(QStringLiteral("HKD"), "transfercash"),
                hkdTodayYk, 0.01);

    // "全部" withdraws what the account can spare and no more: the margin stays, 可用本金 ends
    // at none, never below, and the risk rate stays what a margin account allows.
    const double all = withdrawable(QStringLiteral("HKD")).value(QStringLiteral("currentCash")).toDouble();
    EXPECT_EQ(withdraw(QStringLiteral("HKD"), all + 0.01).value(QStringLiteral("msg")).toString(), QStringLiteral("可提现金额不足"));
    EXPECT_EQ(withdraw(QStringLiteral("HKD"), all).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_GE(figure(QStringLiteral("HKD"), "fycash"), 0.0);
    EXPECT_LT(figure(QStringLiteral("HKD"), "fycash"), 0.02);
    EXPECT_GT(figure(QStringLiteral("HKD"), "realcash"), figure(QStringLiteral("HKD"), "wccash") - figure(QStringLiteral("HKD"), "holdyk"));
    EXPECT_LE(figure(QStringLiteral("HKD"), "riskRate"), 1.0);
    EXPECT_NEAR(withdrawable(QStringLiteral("HKD")).value(QStringLiteral("currentCash")).toDouble(), 0.0, 0.01);
    EXPECT_EQ(withdraw(QStringLiteral("HKD"), 1).value(QStringLiteral("msg")).toString(), QStringLiteral("可提现金额不足"));
    // Nor can the margin leave by a transfer or an exchange.
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), {{"currency", "HKD"}, {"amount", "100"}, {"remark", ""}})
                  .value(QStringLiteral("msg")).toString(), QStringLiteral("可兑换金额不足"));
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                   {{"sourceid", AccountSeed::kSecuritiesAccountId}, {"targetid", "88002"}, {"money", 100}, {"mark", ""}, {"currency", "HKD"}})
                  .value(QStringLiteral("msg")).toString(), QStringLiteral("转出金额超过可转出金额"));

    // The early termination letter takes the penalty out of the principal.
    const QJsonObject letter = rest(QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryStopLevelDetail")).value(QStringLiteral("data")).toObject();
    const double principal = letter.value(QStringLiteral("currentMoney")).toDouble();
    const double penalty = letter.value(QStringLiteral("penaltyInterest")).toDouble();
    EXPECT_GT(penalty, 0.0);
    EXPECT_DOUBLE_EQ(letter.value(QStringLiteral("drawTotal")).toDouble(), principal - penalty);
}

// Money is kept in cents: a transfer of 1,000.25 with its penalty of 2.500625 brings 997.75, the
// account holds 36,197.75, and all of that can be moved on; fractions of a cent are refused.
TEST_F(DevAccountsTest, MoneyIsKeptInCents)
{
    holdClock(onDay(12, 11, 0));
    const auto transfer = [&](const char* from, const char* to, const QJsonValue& money) {
        return rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                    {{"sourceid", from}, {"targetid", to}, {"money", money}, {"mark", ""}, {"currency", "HKD"}});
    };
    const auto held = [&](const QString& id) {
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/organ/queryOrganList")).value(QStringLiteral("data")).toArray())
            if (AccountSeed::textOf(v.toObject().value(QStringLiteral("id"))) == id)
                return AccountSeed::amountOf(v.toObject().value(QStringLiteral("money")));
        return -1.0;
    };
    ASSERT_EQ(transfer("88001", "88002", 1000.25).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    const QJsonObject row = rest(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), {{"type", 27}})
                                .value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(row.value(QStringLiteral("targetMoney")).toString(), QStringLiteral("997.75"));
    EXPECT_EQ(AccountSeed::of(*server).cash[QStringLiteral("88002")][QStringLiteral("HKD")], 36197.75);
    EXPECT_EQ(held(QStringLiteral("88002")), 36197.75);
    ASSERT_EQ(transfer("88002", "88003", "36,197.75").value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_EQ(held(QStringLiteral("88002")), 0.0);
    for (const QJsonValue& odd : {QJsonValue(0.001), QJsonValue(QStringLiteral("10.005")), QJsonValue(-5)}) {
        SCOPED_TRACE(odd.toVariant().toString().toStdString());
        EXPECT_EQ(transfer("88003", "88002", odd).value(QStringLiteral("msg")).toString(), QStringLiteral("请输入正确的金额"));
    }
    const double cash = figure(QStringLiteral("HKD"), "realcash");
    EXPECT_EQ(std::round(cash * 100) / 100, cash);
}

// A position's margin is its value's size times its rate, whatever its side: the demo user's US
// short counts as much as a long of its size would.
TEST_F(DevAccountsTest, TheMarginOfAShortIsThatOfItsSize)
{
    holdClock(onDay(12, 11, 0));
    double margin = 0;
    bool short_ = false;
    // The rates the clients are sent: a long is valued at the sell rate, a short at the buy rate.
    QHash<QString, double> rates;
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/trade/queryRate")).value(QStringLiteral("data")).toArray())
        rates.insert(v.toObject().value(QStringLiteral("name")).toString(), v.toObject().value(QStringLiteral("value")).toString().toDouble());
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray()) {
        const QJsonObject p = v.toObject();
        const int type = p.value(QStringLiteral("type")).toInt();
        const bool isShort = p.value(QStringLiteral("openType")).toInt() != 1;
        const double rate = type == 1 ? 1.0
                                      : rates.value(QStringLiteral("RATE_%1_HKD_STOCK_%2")
                                                        .arg(type == 3 ? QStringLiteral("CNY") : QStringLiteral("USD"),
                                                             isShort ? QStringLiteral("BUY") : QStringLiteral("SELL")));
        margin += std::abs(p.value(QStringLiteral("totalValue")).toDouble() * rate) * p.value(QStringLiteral("marginRate")).toDouble();
        short_ = short_ || p.value(QStringLiteral("holdCount")).toInteger() < 0;
    }
    ASSERT_TRUE(short_);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "wccash"), margin + figure(QStringLiteral("HKD"), "wtbzj"), 1.0);
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "fycash"), figure(QStringLiteral("HKD"), "currentCash") - figure(QStringLiteral("HKD"), "wccash"), 0.005);
}

// A fill keeps the fields of 今日盈亏 (value - yesterday's close x yesterday's holding - today's
// net buys) consistent: a same-day sell of part of a long, and a buy that covers part of a short,
// move it only by what the fill gained against the price of now.
TEST_F(DevAccountsTest, ASameDayCloseKeepsTheDaysProfit)
{
    struct Case {
        const char* what;
        QDateTime clock;
        int openType;
        int direction;
        qint64 hands;
    };
    const Case cases[] = {
        {"a long sold in part", onDay(7, 10, 30), 1, 2, 2},
        {"a short covered in part", onDay(7, 22, 30), 2, 1, 10},
    };
    const auto todayYk = [](const QJsonObject& p) {
        return p.value(QStringLiteral("totalValue")).toDouble()
               - p.value(QStringLiteral("lastprice")).toDouble() * p.value(QStringLiteral("beginCount")).toDouble()
               - p.value(QStringLiteral("todaybuyvalue")).toDouble();
    };
    TradeClient& client = connectClient();
    int msgId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdClock(c.clock);
        QJsonObject before;
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray())
            if (v.toObject().value(QStringLiteral("openType")).toInt() == c.openType && before.isEmpty())
                before = v.toObject();
        ASSERT_FALSE(before.isEmpty());
        const qint64 held = before.value(QStringLiteral("holdCount")).toInteger();
        const qint64 stockId = before.value(QStringLiteral("stockId")).toInteger();
        const qint64 quantity = c.hands * server->tradeAccount().rules(stockId).value(QStringLiteral("handsnum")).toInteger();
        ASSERT_GT(std::abs(held), quantity);
        const std::optional<TradeServer::Quote> quote = TradeServer::of(*server)->quoteOf(stockId);
        ASSERT_TRUE(quote.has_value());
        OrderReq order;
        order.set_msgid(++msgId);
        order.set_stockid(stockId);
        order.set_orderdirection(c.direction);
        order.set_orderqty(static_cast<int>(quantity));
        order.set_orderprice(c.direction == 1 ? quote->ask : quote->bid);
        order.set_ordertype(5);
        const int pushes = client.count(ST_MSG_ASSET);
        client.send(ST_OP_ORDER, order);
        ASSERT_TRUE(waitUntil([&] { return client.count(ST_MSG_ASSET) > pushes; }));
        const QJsonObject after = position(before.value(QStringLiteral("innerCode")).toString(), c.openType);
        const qint64 moved = c.direction == 1 ? quantity : -quantity;
        EXPECT_EQ(after.value(QStringLiteral("holdCount")).toInteger(), held + moved);
        EXPECT_EQ(after.value(QStringLiteral("beginCount")), before.value(QStringLiteral("beginCount")));
        const double price = after.value(QStringLiteral("currentPrice")).toDouble();
        EXPECT_DOUBLE_EQ(price, before.value(QStringLiteral("currentPrice")).toDouble());
        const double fill = c.direction == 1 ? quote->ask : quote->bid;
        EXPECT_NEAR(todayYk(after), todayYk(before) + (price - fill) * static_cast<double>(moved), 0.01);
    }
}

// Every user has a watch list of their own.
TEST_F(DevAccountsTest, EachUserHasTheirOwnWatchList)
{
    const QString plain = DevAccounts::of(*server).startSession(DevAccounts::kPlainUserId);
    const QString demo = token;
    const auto listed = [&](const QString& who) {
        token = who;
        QList<qint64> ids;
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity")).value(QStringLiteral("data")).toArray()
                                       .first().toObject().value(QStringLiteral("list")).toArray()) {
            // The delisted entry every list ends with is no stock of the list.
            if (v.toObject().value(QStringLiteral("code")).toString() != QLatin1String("999999"))
                ids.append(v.toObject().value(QStringLiteral("id")).toInteger());
        }
        return ids;
    };
    const auto change = [&](const QString& who, const char* path, qint64 id) {
        token = who;
        return rest(QString::fromLatin1(path), {{"id", id}}).value(QStringLiteral("code")).toString();
    };
    const QList<qint64> demoList = listed(demo);
    ASSERT_FALSE(demoList.isEmpty());
    const qint64 added = unheldStock(2, 3).value(QStringLiteral("id")).toInteger();
    ASSERT_FALSE(demoList.contains(added));
    EXPECT_EQ(change(plain, "ZadovodAvuVUD/trade/addOptionalCommodity", added), QStringLiteral("0"));
    EXPECT_EQ(change(plain, "ZadovodAvuVUD/trade/deleteOptionalCommodity", demoList.first()), QStringLiteral("0"));
    EXPECT_TRUE(listed(plain).contains(added));
    EXPECT_FALSE(listed(plain).contains(demoList.first()));
    EXPECT_EQ(listed(demo), demoList);
    token = demo;
}

TEST_F(DevAccountsTest, TodaysFilledOrdersOfTheSeedAreTheDaysDeals)
{
    holdClock(onDay(9, 14, 10));  // a Wednesday afternoon: every market has traded today
    const QString today = server->livePrices().now().date().toString(Qt::ISODate);
    QMap<QString, qint64> filled;  // by code and side
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), {{"type", 1}}).value(QStringLiteral("data")).toArray()) {
        const QJsonObject o = v.toObject();
        filled[o.value(QStringLiteral("contractNo")).toString() + QString::number(o.value(QStringLiteral("tradeFlag")).toInt())] +=
            o.value(QStringLiteral("dealAmount")).toInteger();
    }
    QMap<QString, qint64> dealt;
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal"), {{"startDate", today}, {"endDate", today}, {"codeOrname", ""}})
                                   .value(QStringLiteral("data")).toArray()) {
        const QJsonObject d = v.toObject();
        dealt[d.value(QStringLiteral("contractNo")).toString() + QString::number(d.value(QStringLiteral("tradeFlag")).toInt())] +=
            d.value(QStringLiteral("tradeNums")).toInteger();
    }
    filled.removeIf([](const auto& entry) { return entry.value() == 0; });
    ASSERT_FALSE(filled.isEmpty());
    EXPECT_EQ(dealt, filled);
}

TEST_F(DevAccountsTest, FillsReachTheDealRecordsTheCashAndTheClosableQuantity)
{
    holdClock(onDay(7, 10, 30));  // Hong Kong in its morning session
    TradeClient& client = connectClient();
    const QJsonObject stock = unheldStock(1);
    const qint64 stockId = stock.value(QStringLiteral("id")).toInteger();
    const qint64 hand = server->tradeAccount().rules(stockId).value(QStringLiteral("handsnum")).toInteger();
    const double ask = TradeServer::of(*server)->quoteOf(stockId)->ask;
    const double cashBefore = figure(QStringLiteral("HKD"), "realcash");
    const int dealsBefore = static_cast<int>(AccountSeed::of(*server).deals.size());

    OrderReq buy;
    buy.set_msgid(1);
    buy.set_stockid(stockId);
    buy.set_orderdirection(1);
    buy.set_orderqty(static_cast<int>(hand * 2));
    buy.set_orderprice(ask);
    buy.set_ordertype(5);
    client.send(ST_OP_ORDER, buy);
    ASSERT_TRUE(waitUntil([&] { return client.count(ST_MSG_ASSET) > 0; }));

    // The fill is the newest deal; the principal paid its commission (the position holds its value).
    const QJsonArray deals = rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal"), {{"startDate", ""}, {"endDate", ""}, {"codeOrname", ""}})
                                 .value(QStringLiteral("data")).toArray();
    ASSERT_EQ(deals.size(), dealsBefore + 1);
    const QJsonObject deal = deals.first().toObject();
    EXPECT_EQ(deal.value(QStringLiteral("contractNo")), stock.value(QStringLiteral("code")));
    EXPECT_EQ(deal.value(QStringLiteral("tradeFlag")).toInt(), 1);
    EXPECT_EQ(deal.value(QStringLiteral("tradeNums")).toInteger(), hand * 2);
    EXPECT_DOUBLE_EQ(deal.value(QStringLiteral("tradePrice")).toDouble(), ask);
    EXPECT_EQ(deal.value(QStringLiteral("tradeTime")).toString().left(10), server->livePrices().now().date().toString(Qt::ISODate));
    const double fee = deal.value(QStringLiteral("sxf")).toDouble();
    EXPECT_GT(fee, 0.0);
    EXPECT_NEAR(cashBefore - figure(QStringLiteral("HKD"), "realcash"), fee, 0.01);
    EXPECT_EQ(position(stock.value(QStringLiteral("innerCode")).toString(), 1).value(QStringLiteral("availableCount")).toInteger(), hand * 2);

    // A short position may be closed by buying: its closable quantity is negative, and a buy that
    // covers part of it brings it towards 0.
    holdClock(onDay(7, 22, 30));  // the US evening session
    QJsonObject shortPosition;
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray())
        if (v.toObject().value(QStringLiteral("openType")).toInt() == 2)
            shortPosition = v.toObject();
    ASSERT_FALSE(shortPosition.isEmpty());
    // Its quantities are negative, so its value is too, and it gains as the price falls.
    const qint64 held = -shortPosition.value(QStringLiteral("holdCount")).toInteger();
    ASSERT_GT(held, 10);
    EXPECT_EQ(shortPosition.value(QStringLiteral("availableCount")).toInteger(), -held);
    const double price = shortPosition.value(QStringLiteral("currentPrice")).toDouble();
    const double cost = shortPosition.value(QStringLiteral("avgPrice")).toDouble();
    EXPECT_NEAR(shortPosition.value(QStringLiteral("totalValue")).toDouble(), -price * static_cast<double>(held), 0.005);
    EXPECT_NEAR(shortPosition.value(QStringLiteral("holdYk")).toDouble(), (cost - price) * static_cast<double>(held), 0.005);
    const qint64 shortId = shortPosition.value(QStringLiteral("stockId")).toInteger();
    OrderReq cover = buy;
    cover.set_msgid(2);
    cover.set_stockid(shortId);
    cover.set_orderqty(10);
    cover.set_orderprice(TradeServer::of(*server)->quoteOf(shortId)->ask);
    const int assetPushes = client.count(ST_MSG_ASSET);
    client.send(ST_OP_ORDER, cover);
    ASSERT_TRUE(waitUntil([&] { return client.count(ST_MSG_ASSET) > assetPushes; }));
    const QJsonObject covered = position(shortPosition.value(QStringLiteral("innerCode")).toString(), 2);
    EXPECT_EQ(covered.value(QStringLiteral("holdCount")).toInteger(), -(held - 10));
    EXPECT_EQ(covered.value(QStringLiteral("availableCount")).toInteger(), -(held - 10));
}

TEST_F(DevAccountsTest, AnAlgorithmicOrderFillsSliceBySliceWithPushesWithinTheCash)
{
    holdClock(onDay(7, 10, 30));
    TradeClient& client = connectClient();
    const QJsonObject stock = cheapestUnheld(1);
    ASSERT_LT(TradeServer::of(*server)->quoteOf(stock.value(QStringLiteral("id")).toInteger())->ask * 5000,
              server->tradeAccount().spendable() / 2);
    const QString minute = QStringLiteral("yyyy-MM-dd HH:mm");
    // Windows are given in whole minutes on the market's clock.
    const QDateTime start = onDay(7, 10, 30);
    const auto place = [&](const QJsonObject& s, qint64 num, const QDateTime& from, const QDateTime& to) {
        const QJsonObject reply = rest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                       {{"algoType", 1}, {"name", QString::number(s.value(QStringLiteral("id")).toInteger())},
                                        {"startTime", from.toString(minute)}, {"endTime", to.toString(minute)}, {"priceType", 2},
                                        {"price", "1"}, {"num", QString::number(num)}, {"tradeType", 1}});
        EXPECT_EQ(reply.value(QStringLiteral("code")).toString(), QStringLiteral("0")) << reply.value(QStringLiteral("msg")).toString().toStdString();
        return reply.value(QStringLiteral("data")).toInteger();
    };
    const auto childOrders = [&](qint64 id) {
        return server->tradeAccount().orders(1, {}, {}, {}, algoRow(id).value(QStringLiteral("uid")).toInteger());
    };

    // Five slices over five minutes, two of them past: the three due are sent and, the market
    // open, deal at once; the signed-in client hears of each.
    const qint64 id = place(stock, 5000, start.addSecs(-120), start.addSecs(180));
    QJsonArray slices = childOrders(id);
    ASSERT_EQ(slices.size(), 3);
    const auto orderNo = [&](int i) { return slices.at(i).toObject().value(QStringLiteral("orderNo")).toInteger(); };
    ASSERT_TRUE(waitUntil([&] { return client.statesOf(orderNo(2)).contains(7); }));
    EXPECT_TRUE(client.statesOf(orderNo(0)).contains(7));
    EXPECT_TRUE(client.statesOf(orderNo(1)).contains(7));
    EXPECT_GT(client.count(ST_MSG_POSITION), 0);
    EXPECT_GT(client.count(ST_MSG_ASSET), 0);
    EXPECT_EQ(algoRow(id).value(QStringLiteral("cengJiaoRate")).toString(), QStringLiteral("60%"));
    EXPECT_EQ(algoRow(id).value(QStringLiteral("status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(position(stock.value(QStringLiteral("innerCode")).toString(), 1).value(QStringLiteral("holdCount")).toInteger(), 3000);

    // The market's clock moves on: the next slice deals as it is sent, pushed without a list
    // being asked for.
    holdClock(start.addSecs(90));
    ASSERT_TRUE(waitUntil([&] {
        slices = server->tradeAccount().orders(1, {}, {}, {}, algoRow(id).value(QStringLiteral("uid")).toInteger());
        return slices.size() == 4 && client.statesOf(orderNo(3)).contains(7);
    }));
    EXPECT_EQ(position(stock.value(QStringLiteral("innerCode")).toString(), 1).value(QStringLiteral("holdCount")).toInteger(), 4000);

    // An order worth twice what the account may spend: slices fill while the cash allows, the
    // rest are void, and what the account may spend never goes below nothing.
    const QJsonObject costly = unheldStock(1, 1);
    const double price = TradeServer::of(*server)->quoteOf(costly.value(QStringLiteral("id")).toInteger())->ask;
    const qint64 num = static_cast<qint64>(2 * server->tradeAccount().spendable() / price) / 100 * 100;
    const qint64 big = place(costly, num, start.addSecs(-600), start.addSecs(180));
    QList<QString> states;
    qint64 voided = 0;
    for (const QJsonValue& v : childOrders(big)) {
        states.append(v.toObject().value(QStringLiteral("status")).toString());
        if (states.last() == QLatin1String("5"))
            voided = v.toObject().value(QStringLiteral("orderNo")).toInteger();
    }
    EXPECT_TRUE(states.contains(QStringLiteral("7")));
    ASSERT_NE(voided, 0);
    EXPECT_GE(figure(QStringLiteral("HKD"), "fycash"), 0.0);
    // The client hears of the void slice, with the reason it shows.
    EXPECT_TRUE(waitUntil([&] { return client.statesOf(voided).contains(5); }));
    EXPECT_EQ(client.memoOf(voided), "可用资金不足");
}

// A slice trades at the market's price, and only where its limit allows: a buy limited at or
// over the ask fills at the ask, a sell limited at or under the bid at the bid; a slice its limit
// keeps out of the market waits, and is cancelled when the window ends, which ends the order.
TEST_F(DevAccountsTest, AlgorithmicSlicesTradeAtTheMarketWithinTheirLimit)
{
    holdClock(onDay(7, 10, 30));
    const QJsonObject stock = cheapestUnheld(1);
    const qint64 stockId = stock.value(QStringLiteral("id")).toInteger();
    const qint64 hand = server->tradeAccount().rules(stockId).value(QStringLiteral("handsnum")).toInteger();
    const TradeServer::Quote quote = *TradeServer::of(*server)->quoteOf(stockId);
    const double step = quote.ask - quote.bid;
    ASSERT_GT(quote.bid - step, 0.0);
    // Every slice of the window 10:20-10:31 is due by now.
    const QDateTime end = onDay(7, 10, 31);
    struct Case {
        const char* what;
        int tradeType;
        double limit;
        double fill;  // 0: no fill
        qint64 id = 0;
    };
    Case cases[] = {
        {"a buy limited over the ask", 1, quote.ask + 2 * step, quote.ask},
        {"a buy limited at the bid", 1, quote.bid, 0},
        {"a sell limited under the bid", 2, quote.bid - step, quote.bid},
        {"a sell limited at the ask", 2, quote.ask, 0},
    };
    for (Case& c : cases) {
        const QJsonObject reply = rest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                       {{"algoType", 2}, {"name", QString::number(stockId)},
                                        {"startTime", end.addSecs(-660).toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                                        {"endTime", end.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}, {"priceType", 1},
                                        {"price", QString::number(c.limit)}, {"num", QString::number(hand * 20)}, {"tradeType", c.tradeType}});
        ASSERT_EQ(reply.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
        c.id = reply.value(QStringLiteral("data")).toInteger();
    }
    holdClock(end);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject row = algoRow(c.id);
        EXPECT_EQ(row.value(QStringLiteral("status")).toString(), c.fill > 0 ? QStringLiteral("3") : QStringLiteral("4"));
        EXPECT_EQ(row.value(QStringLiteral("cengJiaoRate")).toString(), c.fill > 0 ? QStringLiteral("100%") : QStringLiteral("0%"));
        const QJsonArray slices = server->tradeAccount().orders(1, {}, {}, {}, row.value(QStringLiteral("uid")).toInteger());
        ASSERT_GT(slices.size(), 1);
        for (const QJsonValue& v : slices) {
            const QJsonObject o = v.toObject();
            EXPECT_EQ(o.value(QStringLiteral("status")).toString(), c.fill > 0 ? QStringLiteral("7") : QStringLiteral("8"));
            EXPECT_DOUBLE_EQ(o.value(QStringLiteral("avgPrice")).toDouble(), c.fill);
        }
    }
}

// Algorithmic orders run on the market's clock, whatever the machine's: a window given on it
// starts at its minute, slices as the market's time passes, and its child orders are the
// market day's.
TEST_F(DevAccountsTest, AlgorithmicOrdersRunOnTheMarketsClock)
{
    holdClock(onDay(7, 10, 30));
    TradeClient& client = connectClient();
    const QJsonObject stock = cheapestUnheld(1);
    const QJsonObject reply = rest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                   {{"algoType", 1}, {"name", QString::number(stock.value(QStringLiteral("id")).toInteger())},
                                    {"startTime", "2026-12-07 10:30"}, {"endTime", "2026-12-07 10:40"}, {"priceType", 2},
                                    {"price", "1"}, {"num", "5000"}, {"tradeType", 1}});
    ASSERT_EQ(reply.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    const qint64 id = reply.value(QStringLiteral("data")).toInteger();
    QJsonObject row = algoRow(id);
    EXPECT_EQ(row.value(QStringLiteral("status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value(QStringLiteral("weiTuoRate")).toString(), QStringLiteral("20%"));
    const QJsonArray children = rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"),
                                     {{"type", 1}, {"algoId", row.value(QStringLiteral("uid")).toInteger()}})
                                    .value(QStringLiteral("data")).toArray();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.first().toObject().value(QStringLiteral("orderDate")).toString(), QStringLiteral("2026-12-07 10:30:00"));

    // The market's clock passes the window's end.
    holdClock(onDay(7, 10, 41));
    row = algoRow(id);
    EXPECT_EQ(row.value(QStringLiteral("status")).toString(), QStringLiteral("3"));
    EXPECT_EQ(row.value(QStringLiteral("cengJiaoRate")).toString(), QStringLiteral("100%"));

    // A window over the lunch break (11:40-13:10, 30 minutes of trading): its four slices come at
    // even steps of that time, the last as the afternoon trades, none in the break; the clock
    // jumping over them, each deals at its moment, in the orders listed and pushed alike, and the
    // order is done once its window is over.
    const QJsonObject afternoon = rest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                       {{"algoType", 1}, {"name", QString::number(stock.value(QStringLiteral("id")).toInteger())},
                                        {"startTime", "2026-12-07 11:40"}, {"endTime", "2026-12-07 13:10"}, {"priceType", 2},
                                        {"price", "1"}, {"num", "4000"}, {"tradeType", 1}});
    ASSERT_EQ(afternoon.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    holdClock(onDay(7, 13, 5));
    row = algoRow(afternoon.value(QStringLiteral("data")).toInteger());
    EXPECT_EQ(row.value(QStringLiteral("status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value(QStringLiteral("cengJiaoRate")).toString(), QStringLiteral("100%"));
    QStringList dealt;
    qint64 afterBreak = 0;
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), {{"type", 1}, {"algoId", row.value(QStringLiteral("uid")).toInteger()}})
                                   .value(QStringLiteral("data"))
                                   .toArray()) {
        dealt.append(v.toObject().value(QStringLiteral("dModifyTime")).toString());
        if (dealt.last().endsWith(QLatin1String("13:02:30")))
            afterBreak = v.toObject().value(QStringLiteral("orderNo")).toInteger();
    }
    dealt.sort();
    EXPECT_EQ(dealt.join(", ").toStdString(), "2026-12-07 11:40:00, 2026-12-07 11:47:30, 2026-12-07 11:55:00, 2026-12-07 13:02:30");
    ASSERT_TRUE(waitUntil([&] {
        const QList<OrderInfo> pushes = client.pushesOf(afterBreak);
        return !pushes.isEmpty() && pushes.last().orderstatus() == 7;
    }));
    EXPECT_EQ(client.pushesOf(afterBreak).last().lastdealtime(), "2026-12-07 13:02:30");
    holdClock(onDay(7, 13, 10));
    EXPECT_EQ(algoRow(afternoon.value(QStringLiteral("data")).toInteger()).value(QStringLiteral("status")).toString(), QStringLiteral("3"));
}

// An algorithmic order is cut into slices of whole board lots of its stock; the last takes what
// is left (whole lots when the order is).
TEST_F(DevAccountsTest, AlgorithmicSlicesAreWholeLots)
{
    holdClock(onDay(7, 10, 30));
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    const auto withLot = [&](qint64 lot) {
        for (const QJsonObject& s : universe.stocks) {
            const qint64 id = s.value(QStringLiteral("id")).toInteger();
            if (s.value(QStringLiteral("type")).toInt() == 1 && server->tradeAccount().tradableStock(id)
                && server->tradeAccount().rules(id).value(QStringLiteral("handsnum")).toInteger() == lot)
                return id;
        }
        return qint64{0};
    };
    struct Case {
        qint64 lot;
        qint64 num;
        const char* slices;
    };
    const Case cases[] = {
        {300, 1500, "600 900"},
        {300, 4200, "600 900 900 900 900"},
        {400, 2400, "800 800 800"},
        {500, 1000, "1000"},
        {200, 5000, "1000 1000 1000 1000 1000"},
        {300, 500, "500"},  // less than two lots: one slice of all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lot) + " " + std::to_string(c.num));
        const qint64 stockId = withLot(c.lot);
        ASSERT_NE(stockId, 0);
        // A window whose every slice is due by now.
        const QJsonObject reply = rest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                       {{"algoType", 2}, {"name", QString::number(stockId)}, {"startTime", "2026-12-07 10:20"},
                                        {"endTime", "2026-12-07 10:31"}, {"priceType", 2}, {"price", "1"},
                                        {"num", QString::number(c.num)}, {"tradeType", 2}});
        ASSERT_EQ(reply.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
        QStringList slices;
        for (const QJsonValue& v : server->tradeAccount().orders(1, {}, {}, {}, algoRow(reply.value(QStringLiteral("data")).toInteger()).value(QStringLiteral("uid")).toInteger()))
            slices.append(QString::number(v.toObject().value(QStringLiteral("orderAmount")).toInteger()));
        EXPECT_EQ(slices.join(QLatin1Char(' ')).toStdString(), c.slices);
    }
}

// The asset records value the positions as a client values the rows and rates it is sent, so the
// Mine page's own figures agree with the server's; money leaves only up to what the account can
// spare at the moment it is asked for, never what was quoted before prices fell.
TEST_F(DevAccountsTest, WithdrawingAllAgreesWithTheClientsFigures)
{
    holdClock(onDay(7, 10, 30));
    RateTable rates;
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/trade/queryRate")).value(QStringLiteral("data")).toArray()) {
        JsonReader reader(v.toObject());
        const RateInfo rate = RateInfo::read(reader);
        rates.insertIfAbsent(rate.name, rate);
    }
    struct Sides {
        UnitAssetInfo server;
        UnitAssetInfo client;
    };
    // What the Mine page shows: the record's own cash figures with the positions valued by the
    // client at the rows' prices.
    const auto figures = [&] {
        JsonReader positionsReader(rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")));
        const RespStockPositionList positions = RespStockPositionList::read(positionsReader);
        JsonReader assetsReader(rest(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList")));
        const RespUnitAsset assets = RespUnitAsset::read(assetsReader);
        EXPECT_TRUE(positionsReader.ok() && assetsReader.ok());
        PositionBook book;
        book.load(positions.data, rates);
        Sides out{assets.data.value(0), assets.data.value(0)};
        PositionPnl::applyTotals(out.client, book.sums());
        return out;
    };
    const auto expectAgree = [](const Sides& s) {
        EXPECT_NEAR(s.client.currentCash, s.server.currentCash, 0.01);
        EXPECT_NEAR(s.client.wccash, s.server.wccash, 0.01);
        EXPECT_NEAR(s.client.fycash, s.server.fycash, 0.01);
        EXPECT_NEAR(s.client.totalValue, s.server.totalValue, 0.01);
        EXPECT_NEAR(s.client.riskRate, s.server.riskRate, 1e-4);
    };
    const auto quoted = [&] {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"), {{"currency", "HKD"}})
            .value(QStringLiteral("data")).toObject().value(QStringLiteral("currentCash")).toDouble();
    };
    const auto withdraw = [&](double amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
                    {{"accountNo", AccountSeed::kAccountNo}, {"money", amount}, {"bankId", 601}, {"currency", "HKD"}})
            .value(QStringLiteral("msg")).toString();
    };
    const auto transferIn = [&](double amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                    {{"sourceid", "88002"}, {"targetid", AccountSeed::kSecuritiesAccountId}, {"money", amount}, {"mark", ""}, {"currency", "HKD"}})
            .value(QStringLiteral("code")).toString();
    };
    // The held longs' prices fall more than a quote allows for while it holds (and rise back).
    QHash<QString, double> fallen;
    const auto fall = [&] {
        LivePrices& prices = server->livePrices();
        for (const QJsonValue& v : server->tradeAccount().positions()) {
            const QString code = v.toObject().value(QStringLiteral("innerCode")).toString();
            const int type = v.toObject().value(QStringLiteral("type")).toInt();
            if (v.toObject().value(QStringLiteral("openType")).toInt() == 1 && prices.isTrading(code)) {
                fallen.insert(code, prices.lastPrice(code));
                ASSERT_TRUE(prices.setPrice(code, SeedQuotes::onStep(prices.lastPrice(code) * 0.95, type)));
            }
        }
    };
    const auto riseBack = [&] {
        for (auto it = fallen.cbegin(); it != fallen.cend(); ++it)
            ASSERT_TRUE(server->livePrices().setPrice(it.key(), it.value()));
    };

    expectAgree(figures());
    // "全部" takes what the quote offers, on the server's figures and on the client's alike: with
    // the markets open it keeps back what prices may move while the quote holds, and no more.
    const double before = server->tradeAccount().spareCash(QStringLiteral("HKD"));
    EXPECT_EQ(withdraw(quoted()), QStringLiteral("提现申请已提交"));
    Sides after = figures();
    expectAgree(after);
    EXPECT_GT(after.client.fycash, 0.0);
    EXPECT_LT(after.client.fycash, before * 0.5);
    EXPECT_LE(after.client.riskRate, 1.0 + 1e-6);

    // Prices fall between the quote and the post, more than the quote allowed for: the amount
    // quoted is more than the account can spare now and is refused, by a withdrawal and a
    // transfer out alike; what it can spare goes, and the account is left with nothing to spare,
    // never less.
    const auto transferOut = [&](double amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                    {{"sourceid", AccountSeed::kSecuritiesAccountId}, {"targetid", "88002"}, {"money", amount}, {"mark", ""}, {"currency", "HKD"}})
            .value(QStringLiteral("msg")).toString();
    };
    struct Post {
        const char* what;
        std::function<QString(double)> send;
        QString refused;
        QString sent;
    };
    const Post posts[] = {
        {"a withdrawal", withdraw, QStringLiteral("可提现金额不足"), QStringLiteral("提现申请已提交")},
        {"a transfer out", transferOut, QStringLiteral("转出金额超过可转出金额"), QStringLiteral("转账成功")},
    };
    for (const Post& p : posts) {
        SCOPED_TRACE(p.what);
        ASSERT_EQ(transferIn(10000), QStringLiteral("0"));
        const double amount = quoted();
        fall();
        const double spare = server->tradeAccount().spareCash(QStringLiteral("HKD"));
        ASSERT_GT(spare, 0.0);
        ASSERT_LT(spare, amount);
        EXPECT_EQ(p.send(amount), p.refused);
        EXPECT_EQ(p.send(spare), p.sent);
        after = figures();
        expectAgree(after);
        EXPECT_GE(after.server.fycash, 0.0);
        EXPECT_LT(after.server.fycash, 0.02);
        riseBack();
    }
}

// "全部" on a margin account that holds a short whose price moves between the quote and the post:
// the quote allows for what prices may move while it holds, so each of ten goes through, as the
// preview posts it (a number) and as the dialog does (a text), an amount above it does not, and
// the account never owes more than its rules allow.
TEST_F(DevAccountsTest, WithdrawingAllGoesThroughWhilePricesMove)
{
    const QDateTime night = onDay(8, 23, 0);  // a Tuesday night: the US market trades
    holdClock(night);
    QStringList moving;
    bool short_ = false;
    for (const QJsonValue& v : server->tradeAccount().positions()) {
        const QString code = v.toObject().value(QStringLiteral("innerCode")).toString();
        if (!server->livePrices().isTrading(code))
            continue;
        moving.append(code);
        short_ = short_ || v.toObject().value(QStringLiteral("holdCount")).toInteger() < 0;
    }
    ASSERT_TRUE(short_);
    const auto quoted = [&] {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"), {{"currency", "HKD"}})
            .value(QStringLiteral("data")).toObject().value(QStringLiteral("currentCash")).toDouble();
    };
    const auto withdraw = [&](const QJsonValue& amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
                    {{"accountNo", AccountSeed::kAccountNo}, {"money", amount}, {"bankId", 601}, {"currency", "HKD"}})
            .value(QStringLiteral("msg")).toString();
    };
    const auto transferIn = [&](double amount) {
        return rest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
                    {{"sourceid", "88002"}, {"targetid", AccountSeed::kSecuritiesAccountId}, {"money", amount}, {"mark", ""}, {"currency", "HKD"}})
            .value(QStringLiteral("code")).toString();
    };
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        // After the first, the money withdrawn is what came in since.
        if (n > 0) {
            ASSERT_EQ(transferIn(3000), QStringLiteral("0"));
        }
        const double all = quoted();
        ASSERT_GT(all, 0.0);
        for (int step = 0; step < 10; ++step)
            for (const QString& code : moving)
                server->livePrices().nextQuote(code);
        EXPECT_EQ(withdraw(std::round((all + 0.01) * 100) / 100), QStringLiteral("可提现金额不足"));
        const QJsonValue amount = n % 2 == 0 ? QJsonValue(all) : QJsonValue(QString::number(all, 'f', 2));
        EXPECT_EQ(withdraw(amount), QStringLiteral("提现申请已提交"));
        EXPECT_GE(figure(QStringLiteral("HKD"), "fycash"), 0.0);
    }
    // Once the quote no longer holds, what may leave is what the account can spare then.
    ASSERT_EQ(transferIn(3000), QStringLiteral("0"));
    const double all = quoted();
    holdClock(night.addSecs(180));
    const double spare = server->tradeAccount().spareCash(QStringLiteral("HKD"));
    ASSERT_GT(spare, all);
    EXPECT_EQ(withdraw(spare), QStringLiteral("提现申请已提交"));
}

// A deposit notice in one currency for an account kept in another is listed with what the
// account receives, changed at the day's rates.
TEST_F(DevAccountsTest, ADepositNoticeListsWhatEachCurrencyCarries)
{
    holdClock(onDay(12, 11, 0));
    const QString proof = AccountSeed::of(*server).storeUpload(QStringLiteral("proof.png"), QByteArrayLiteral("png"));
    struct Case {
        int cyn;
        const char* sent;
        const char* target;
        const char* money;
        const char* received;
    };
    const Case cases[] = {
        {2, "HKD", "CNH", "1,234.56", "1,131.38"},
        {4, "CNH", "HKD", "1,000.00", "1,078.80"},
        {3, "USD", "HKD", "100.00", "776.50"},
        {3, "USD", "CNH", "500.00", "3,558.01"},
        {2, "HKD", "HKD", "2,000.00", "2,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        ASSERT_EQ(rest(QStringLiteral("ZadovodAvuVUD/charge/xianxia"),
                       {{"bankid", 601}, {"cyn", c.cyn}, {"files", proof}, {"targetCurrency", c.target}, {"money", c.money}})
                      .value(QStringLiteral("code")).toString(), QStringLiteral("0"));
        QJsonObject row;
        for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), {{"type", 3}}).value(QStringLiteral("data")).toArray())
            if (v.toObject().value(QStringLiteral("money")).toString() == QLatin1String(c.money))
                row = v.toObject();
        EXPECT_EQ(row.value(QStringLiteral("currency")).toString(), QLatin1String(c.sent));
        EXPECT_EQ(row.value(QStringLiteral("targetCurrency")).toString(), QLatin1String(c.target));
        EXPECT_EQ(row.value(QStringLiteral("targetMoney")).toString(), QLatin1String(c.received));
    }
}

// The account's day turns over with the market's: the next morning, what was held at the close
// is the day's holding, nothing was bought or withdrawn today, and each position's profit of the
// day is its move from the close the market published.
TEST_F(DevAccountsTest, TheAccountsDayTurnsOverWithTheMarkets)
{
    holdClock(onDay(7, 10, 30));
    ASSERT_EQ(rest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
                   {{"accountNo", AccountSeed::kAccountNo}, {"money", 100}, {"bankId", 601}, {"currency", "HKD"}})
                  .value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "todayWithdrawal"), 100, 0.005);
    const QJsonArray monday = rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray();
    ASSERT_TRUE(std::any_of(monday.begin(), monday.end(), [](const QJsonValue& v) {
        return v.toObject().value(QStringLiteral("todaybuyvalue")).toDouble() != 0;
    }));

    holdClock(onDay(8, 9, 35));
    EXPECT_NEAR(figure(QStringLiteral("HKD"), "todayWithdrawal"), 0, 0.005);
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray()) {
        const QJsonObject p = v.toObject();
        SCOPED_TRACE(p.value(QStringLiteral("contractNo")).toString().toStdString());
        const qint64 held = p.value(QStringLiteral("holdCount")).toInteger();
        EXPECT_EQ(p.value(QStringLiteral("beginCount")).toInteger(), held);
        EXPECT_EQ(p.value(QStringLiteral("availableCount")).toInteger(), held);
        EXPECT_EQ(p.value(QStringLiteral("todaybuyvalue")).toDouble(), 0.0);
        const QJsonObject tick = tickOf(p.value(QStringLiteral("innerCode")).toString());
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("lastprice")).toDouble(), tick.value(QStringLiteral("QPreClosingPrice")).toDouble());
    }
}

// Money routes take whole cents above 0 up to 9,999,999,999.99, as a number or as a text of digits
// (with or without thousands separators), and refuse the rest with a message, leaving no trace.
TEST_F(DevAccountsTest, MoneyRoutesTakeWholeCentsWithinTheirBound)
{
    holdClock(onDay(12, 11, 0));
    const QString proof = AccountSeed::of(*server).storeUpload(QStringLiteral("proof.png"), QByteArrayLiteral("png"));
    struct Route {
        const char* name;
        QString path;
        QJsonObject body;
        const char* key;
    };
    const Route routes[] = {
        {"deposit notice", QStringLiteral("ZadovodAvuVUD/charge/xianxia"),
         {{"bankid", 601}, {"cyn", 2}, {"files", proof}, {"targetCurrency", "HKD"}}, "money"},
        {"withdrawal", QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
         {{"accountNo", AccountSeed::kAccountNo}, {"bankId", 601}, {"currency", "HKD"}}, "money"},
        {"exchange", QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), {{"currency", "HKD"}, {"remark", ""}}, "amount"},
        {"transfer", QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
         {{"sourceid", "88002"}, {"targetid", "88003"}, {"mark", ""}, {"currency", "HKD"}}, "money"},
    };
    const QString invalid = QStringLiteral("请输入正确的金额");
    const QString tooLarge = QStringLiteral("单笔金额不能超过9,999,999,999.99");
    const std::pair<QJsonValue, QString> refused[] = {
        {QStringLiteral("1234567890123456789012345"), tooLarge},
        {1e24, tooLarge},
        {10000000000.0, tooLarge},
        {QStringLiteral("10,000,000,000.00"), tooLarge},
        {QStringLiteral("10.005"), invalid},
        {0.001, invalid},
        {0, invalid},
        {-5, invalid},
        {QStringLiteral("-5"), invalid},
        {QStringLiteral("1e3"), invalid},
        {QStringLiteral("12,34.5"), invalid},
        {QStringLiteral(""), invalid},
    };
    for (const Route& route : routes) {
        const qsizetype deposits = AccountSeed::of(*server).deposits.size();
        const qsizetype flows = AccountSeed::of(*server).flows.size();
        for (const auto& [amount, message] : refused) {
            SCOPED_TRACE(std::string(route.name) + " " + amount.toVariant().toString().toStdString());
            QJsonObject body = route.body;
            body.insert(QLatin1String(route.key), amount);
            const QJsonObject answer = rest(route.path, body);
            EXPECT_EQ(answer.value(QStringLiteral("code")).toString(), QStringLiteral("1"));
            EXPECT_EQ(answer.value(QStringLiteral("msg")).toString(), message);
        }
        EXPECT_EQ(AccountSeed::of(*server).deposits.size(), deposits);
        EXPECT_EQ(AccountSeed::of(*server).flows.size(), flows);
    }
    // The bound itself is an amount: a notice of it is taken, a transfer of it lacks the money.
    QJsonObject notice = routes[0].body;
    notice.insert(QStringLiteral("money"), QStringLiteral("9,999,999,999.99"));
    EXPECT_EQ(rest(routes[0].path, notice).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    QJsonObject transfer = routes[3].body;
    transfer.insert(QStringLiteral("money"), 9999999999.99);
    EXPECT_EQ(rest(routes[3].path, transfer).value(QStringLiteral("msg")).toString(), QStringLiteral("转出金额超过可转出金额"));
}

TEST_F(DevAccountsTest, TheSeededOrdersKeepTheSeededCash)
{
    holdClock(onDay(12, 11, 0));
    const double cash = figure(QStringLiteral("HKD"), "realcash");
    EXPECT_DOUBLE_EQ(cash, AccountSeed::of(*server).cash[AccountSeed::kSecuritiesAccountId][QStringLiteral("HKD")]);
    rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), {{"type", 1}});
    const QJsonArray algos = rest(QStringLiteral("ZadovodAvuVUD/algo/algoQuery"), {{"algoType", 0}}).value(QStringLiteral("data")).toArray();
    ASSERT_EQ(algos.size(), 2);
    EXPECT_EQ(algos.at(0).toObject().value(QStringLiteral("status")).toString(), QStringLiteral("3"));  // yesterday's TWAP
    EXPECT_EQ(algos.at(1).toObject().value(QStringLiteral("status")).toString(), QStringLiteral("2"));  // the VWAP running now
    // Its window runs on into the next session.
    EXPECT_GT(algos.at(1).toObject().value(QStringLiteral("endTime")).toString(), QStringLiteral("2026-12-12 11:00"));
    EXPECT_DOUBLE_EQ(figure(QStringLiteral("HKD"), "realcash"), cash);
}

TEST_F(DevAccountsTest, TheFinancingApplicationIsOneTheServerHolds)
{
    DevAccounts& accounts = DevAccounts::of(*server);
    const auto login = [&] { return accounts.accountLoginJson(*accounts.userByMail(DevAccounts::kDemoMail), token); };
    // No application yet: the Mine page offers the form.
    EXPECT_FALSE(login().contains(QStringLiteral("applyId")));
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/userApplyRecord/saveRecord"),
                   {{"businessType", "3"}, {"leverRate", "2"}, {"effectMonth", "6"}, {"accountNo", AccountSeed::kAccountNo}})
                  .value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    const qint64 applyId = login().value(QStringLiteral("applyId")).toInteger();
    const QJsonArray records = rest(QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord"), {{"id", applyId}}).value(QStringLiteral("data")).toArray();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().toObject().value(QStringLiteral("statusVal")).toString(), QStringLiteral("applyCheck"));

    EXPECT_EQ(rest(QStringLiteral("dev/user"), {{"email", DevAccounts::kDemoMail}, {"applyId", 3021}}).value(QStringLiteral("code")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(rest(QStringLiteral("dev/user"), {{"email", DevAccounts::kDemoMail}, {"applyId", 7004}}).value(QStringLiteral("code")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(login().value(QStringLiteral("applyId")).toInteger(), 7004);
}

TEST_F(DevAccountsTest, StartUpListsSpeakTheClientsCodes)
{
    // Dialling codes, as the phone-change picker shows them after "+".
    const QJsonArray countries = rest(QStringLiteral("Customer/openaccount/v1/loadSelectList"))
                                     .value(QStringLiteral("data")).toObject().value(QStringLiteral("data")).toObject()
                                     .value(QStringLiteral("countrytype")).toArray();
    ASSERT_FALSE(countries.isEmpty());
    for (const QJsonValue& c : countries) {
        const QString code = c.toObject().value(QStringLiteral("country_code")).toString();
        EXPECT_EQ(QStringLiteral("+") + code, c.toObject().value(QStringLiteral("area_code")).toString());
    }
    // The US markets carry the names the market list's drop-down gives their numbers.
    QHash<QString, QString> names;
    for (const QJsonValue& m : rest(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets")).value(QStringLiteral("data")).toArray())
        names.insert(AccountSeed::textOf(m.toObject().value(QStringLiteral("id"))), m.toObject().value(QStringLiteral("name")).toString());
    EXPECT_EQ(names.value(QStringLiteral("104")), QStringLiteral("美交所"));
    EXPECT_EQ(names.value(QStringLiteral("105")), QStringLiteral("纽交所"));
    EXPECT_EQ(names.value(QStringLiteral("106")), QStringLiteral("纳斯达克"));
}

TEST_F(DevAccountsTest, AStockAScreenShowsStaysInThePublishersRound)
{
    const QList<QJsonObject>& stocks = SeedQuotes::universe(server->universeSize()).stocks;
    const QString shown = stocks.at(3).value(QStringLiteral("innerCode")).toString();
    const QString listed = stocks.at(4).value(QStringLiteral("innerCode")).toString() + QLatin1Char(',')
                           + stocks.at(5).value(QStringLiteral("innerCode")).toString();
    // The stock page asks for its stock alone, then the watch list for its rows without it.
    quote(QStringLiteral("HqQueryApi/GetTick"), QUrlQuery{{QStringLiteral("contractNo"), shown}});
    quote(QStringLiteral("HqQueryApi/GetTick"), QUrlQuery{{QStringLiteral("contractNo"), listed}});
    const QStringList round = QuoteFeedPublisher::of(server.get())->instruments();
    EXPECT_TRUE(round.contains(shown));
    for (const QString& code : listed.split(QLatin1Char(',')))
        EXPECT_TRUE(round.contains(code));
}

TEST_F(DevAccountsTest, TheMarketClockStartsAtAnySessionMinute)
{
    struct Case {
        const char* text;
        QDateTime wall;
        QDateTime at;  // null: refused
    };
    const Case cases[] = {
        {"10:30", onDay(9, 3, 0), onDay(9, 10, 30)},           // a Wednesday: that day
        {"22:30", onDay(12, 15, 0), onDay(11, 22, 30)},        // a Saturday: the Friday before
        {"2026-12-07 13:05", onDay(12, 15, 0), onDay(7, 13, 5)},
        {"25:00", onDay(9, 3, 0), QDateTime()},
        {"soon", onDay(9, 3, 0), QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LivePrices::marketClockAt(QString::fromLatin1(c.text), c.wall), c.at);
    }

    // The control runs the market from there, so a Hong Kong stock trades at any hour.
    const QString code = unheldStock(1).value(QStringLiteral("innerCode")).toString();
    const QJsonObject set = rest(QStringLiteral("dev/market/clock"), {{"clock", "10:30"}});
    ASSERT_EQ(set.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_EQ(set.value(QStringLiteral("data")).toObject().value(QStringLiteral("now")).toString().mid(11, 5), QStringLiteral("10:30"));
    EXPECT_LE(server->livePrices().now().date().dayOfWeek(), 5);
    EXPECT_TRUE(server->livePrices().isTrading(code));
    EXPECT_EQ(rest(QStringLiteral("dev/market/clock"), {{"clock", "noon"}}).value(QStringLiteral("code")).toString(), QStringLiteral("1"));
    rest(QStringLiteral("dev/market/clock"), {{"clock", ""}});
    EXPECT_LE(std::abs(server->livePrices().now().secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace dev_accounts_test
}  // namespace
