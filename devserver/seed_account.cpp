/*
 * Builds one in-memory set of demo accounts per server and then answers queries and changes
 * against it. Construction fixes the market's day, picks the traded instruments first, and derives
 * options, financing, deals, flow rows and cash afterwards, because the options and deals index
 * the picked instruments. Most seeded dates count back from that fixed day, while the clock
 * accessors read the market time on each call. Rows are kept as ready JSON objects, so filtering
 * and output work on their keys and date texts. Cash moves by deltas rounded to cents, and a
 * movement also shifts any quoted amount for the same account and currency.
 */
#include "seed_account.h"

#include <cmath>
#include <random>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>

#include "dev_server.h"
#include "live_prices.h"
#include "seed_data.h"
#include "seed_quotes.h"
#include "utils/common/json_reader.h"

namespace {
namespace seed_account {

// `seconds` counts from 09:00 and the hour wraps after seven, so a non-negative offset stays
// between 09:00:00 and 15:59:59. For example 10704 gives 11:58:24, and 36000 (ten hours) wraps to
// 12:00:00.
QString dateTime(const QString& date, int seconds)
{
    return date + QStringLiteral(" %1:%2:%3")
                      .arg(9 + seconds / 3600 % 7, 2, 10, QLatin1Char('0'))
                      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Market 103 trades in HKD, 101 and 102 in CNH. Any other number, an empty one included, falls
// through to USD.
QString currencyOf(const QString& marketNo)
{
    if (marketNo == QLatin1String("103"))
        return QStringLiteral("HKD");
    if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102"))
        return QStringLiteral("CNH");
    return QStringLiteral("USD");
}

// Finished exercises and the one under review share this shape. Amounts and prices must come in
// already formatted, as they are copied into the row as text.
QJsonObject exercise(qint64 id, const QString& style, const QString& date, const QString& principal,
                     const QString& price, const QString& clearSum)
{
    return {{"id", id},
            {"exerciseStyle", style},
            {"exerciseDate", date},
            {"nominalPrincipal", principal},
            {"exercisePrice", price},
            {"exerciseClearSum", clearSum},
            {"HKDsellRate", "1.0788"},
            {"remark", ""}};
}

}  // namespace seed_account
}  // namespace

AccountSeed& AccountSeed::of(DevServer& server)
{
    // The empty name matches a child of any name, and looking only at direct children keeps a seed
    // nested deeper from being taken for this server's own.
    if (auto* seed = server.findChild<AccountSeed*>(QString(), Qt::FindDirectChildrenOnly))
        return *seed;
    // The constructor hands the server to QObject as parent. That gives the server ownership and
    // lets the lookup above find this same seed on the next call.
    return *new AccountSeed(server);
}

// Members initialise in the order the class declares them, so m_prices has to stay declared before
// m_today, whose initialiser reads the clock through it. seedStocks must run first, since
// seedOptions and seedDealsAndFlows index m_stocks.
AccountSeed::AccountSeed(DevServer& server)
    : QObject(&server), m_prices(&server.livePrices()), m_today(m_prices->now().date())
{
    seedStocks(server.universeSize());
    seedOptions();
    seedFinancing();
    seedDealsAndFlows();
    seedMoney();
}

// Takes the first listed instruments of the first three groups, up to each group's quota, then
// fills up to six. With full groups, positions 0 to 2 come from the first, 3 and 4 from the
// second, and 5 from the third.
void AccountSeed::seedStocks(int universeSize)
{
    const QJsonArray universe = SeedData::stockUniverse(universeSize);
    // The quotas add up to six, the number of positions the option plans refer to.
    const int wanted[] = {3, 2, 1};
    for (int g = 0; g < 3 && g < universe.size(); ++g) {
        const QJsonArray list = universe[g].toObject().value(QStringLiteral("stockList")).toArray();
        int taken = 0;
        for (const QJsonValue& v : list) {
            const QJsonObject s = v.toObject();
            if (taken == wanted[g])
                break;
            // Instruments whose state is not 1 are skipped without using up the group's quota.
            if (s.value(QStringLiteral("state")).toInt() != 1)
                continue;
            Stock stock;
            stock.id = s.value(QStringLiteral("id")).toInteger();
            stock.code = s.value(QStringLiteral("code")).toString();
            stock.name = s.value(QStringLiteral("name")).toString();
            stock.innerCode = s.value(QStringLiteral("innerCode")).toString();
            stock.marketNo = s.value(QStringLiteral("marketNo")).toString();
            stock.type = s.value(QStringLiteral("type")).toInt();
            stock.price = s.value(QStringLiteral("lastPrice")).toDouble();
            stock.currency = seed_account::currencyOf(stock.marketNo);
            m_stocks.append(stock);
            ++taken;
        }
    }
    // A universe too small to have them still gets instruments to trade.
    while (m_stocks.size() < 6) {
        // The current size numbers the filler, so ids and codes do not repeat. With four
        // instruments found, the next is id 904, code 09904, at a price of 14.0 in HKD.
        const int n = static_cast<int>(m_stocks.size());
        m_stocks.append({900 + n, QStringLiteral("0%1").arg(9900 + n), QStringLiteral("示范%1号").arg(n),
                         QStringLiteral("0%1").arg(9900 + n), QStringLiteral("103"), QStringLiteral("HKD"), 1, 10.0 + n});
    }
}

// Makes one contract per plan row and derives its open price, dates, result and exercises from the
// row and its instrument, so a new case needs only a new row.
void AccountSeed::seedOptions()
{
    struct Plan {
        qint64 id;
        int status;
        const char* statusStr;
        // Position in m_stocks, 0 to 5. seedStocks guarantees that six exist.
        int stock;
        // 1 gains when the price rises and is labelled 美式. 2 takes the opposite sign and is
        // labelled 欧式.
        int mType;
        int tradeDaysAgo;
        // 0 leaves the stop date empty.
        int stopDaysAgo;  // ended contracts only
    };
    // Ids 301 and 304 are matched by number below to receive a past exercise, so renumbering a row
    // here means changing that test as well.
    const Plan plans[] = {
        {301, 2, "生效中", 0, 1, 35, 0},        {302, 6, "待上传", 1, 2, 2, 0},
        {303, 1, "待审核-新增", 3, 1, 1, 0},    {304, 7, "待审核-行权", 5, 1, 50, 0},
        {305, 5, "已结束", 2, 2, 130, 40},      {306, 5, "已结束", 4, 1, 170, 75},
    };
    for (const Plan& p : plans) {
        const Stock& s = m_stocks[p.stock];
        // The contract opened 3% below the instrument's seeded price, rounded to thousandths: a
        // price of 10 gives 9.7. Contracts with mType 1 therefore show a gain and those with mType
        // 2 a loss.
        const double open = std::round(s.price * 0.97 * 1000) / 1000;
        const QString tradeDate = daysAgo(p.tradeDaysAgo);
        // Due 91 days after the trade date. A contract traded 35 days ago falls due in 56 days,
        // one traded 170 days ago was due 79 days ago.
        const QString due = m_today.addDays(-p.tradeDaysAgo + 91).toString(Qt::ISODate);
        // The running result is the price change applied to 100,000: at 10 against an open price
        // of 9.7 it is 3,092.78, negated for mType 2. For contract 301 the 600,000.00 still open
        // is the 1,000,000.00 principal less the 400,000.00 exercised below, so those three
        // figures have to change together.
        QJsonObject o{{"id", p.id},
                      {"marketId", s.id},
                      {"ykmoney", money((s.price - open) * 100000 / open * (p.mType == 1 ? 1 : -1))},
                      {"canNominalPrincipal", p.status == 2 ? QStringLiteral("600,000.00") : QStringLiteral("0.00")},
                      {"canNominalPrice", QString::number(open, 'f', 3)},
                      {"canNominalDate", due},
                      {"buySelldirection", "买入"},
                      {"lastPrice", p.status == 5 ? QString::number(open * 1.04, 'f', 3) : QString()},
                      {"marketType", s.type},
                      {"contractNo", QStringLiteral("OTC%1%2").arg(tradeDate.left(4)).arg(p.id, 6, 10, QLatin1Char('0'))},
                      {"mType", p.mType},
                      {"principal", "1,000,000.00"},
                      {"feeRate", "1.20%"},
                      {"openPrice", open},
                      {"price", s.price},
                      {"innerCode", s.innerCode},
                      {"commodity", s.name},
                      {"code", s.code},
                      {"dueDate", due},
                      {"cny", s.currency},
                      {"structStr", "香草期权"},
                      {"accountCurrency", "HKD"},
                      {"principalCny", s.currency},
                      {"optionFeeCurrency", "HKD"},
                      {"settlePriceCurrency", s.currency},
                      {"optionStyleStr", p.mType == 1 ? "美式" : "欧式"},
                      {"struct", "1"},
                      {"timeLimit", "3个月"},
                      {"tradeDate", tradeDate},
                      {"optionFee", "12,000.00"},
                      {"optionRate", "1.20%"},
                      {"stopType", p.status == 5 ? 1 : 0},
                      {"stopTypeStr", p.status == 5 ? "到期终止" : ""},
                      {"stopDate", p.stopDaysAgo ? daysAgo(p.stopDaysAgo) : QString()},
                      {"settleMoney", p.status == 5 ? "18,560.00" : ""},
                      {"file1", p.status == 6 ? QString() : QStringLiteral("agreement-%1").arg(p.id)},
                      {"file2", ""},
                      {"status", p.status},
                      {"statusStr", p.statusStr},
                      {"isCanNominal", p.status == 2 ? 1 : 0},
                      {"principalAppleXq", "0"}};
        QJsonArray exercised;
        // The exercise lies 20 days after the trade, so 301, traded 35 days ago, was exercised 15
        // days ago. Its id is the contract's times ten plus 1, here 3011, and the one under review
        // takes plus 2.
        if (p.id == 301 || p.id == 304)
            exercised.append(seed_account::exercise(p.id * 10 + 1, "部分行权", daysAgo(p.tradeDaysAgo - 20), "400,000.00",
                                      QString::number(open, 'f', 3), "9,820.00"));
        // Inserted even when empty, so each contract carries the list, unlike the exercise under
        // review.
        o.insert("optionexerciseList", exercised);
        // The server leaves the exercise under review out when there is none.
        if (p.status == 7)
            o.insert("checkOptionexerciseList", seed_account::exercise(p.id * 10 + 2, "全部行权", today(), "600,000.00",
                                                         QString::number(s.price, 'f', 3), "15,300.00"));
        options.append(o);
    }
}

void AccountSeed::seedFinancing()
{
    // Builds one record from its state and age. Both contract buttons are switched on only for
    // statusVal "effect", and the same text is what penaltyRate looks for.
    auto record = [this](qint64 id, const char* status, const char* statusVal, int effectDaysAgo, const QJsonValue& realCash,
                         int renewal, const char* renewalStr) {
        const QString effect = daysAgo(effectDaysAgo);
        // The contract expires 182 days after it took effect: 60 days ago means 122 days from now.
        // The application is dated two days before the effect, at a time made from the id, so
        // record 7004 was applied for at 11:58:24.
        return QJsonObject{{"id", id},
                           {"businessType", "3"},
                           {"accountNo", kAccountNo},
                           {"leverRate", "1:2"},
                           {"yearRate", "6.80%"},
                           {"closeLine", "110%"},
                           {"warnLine", "130%"},
                           {"effectMonth", "6个月"},
                           {"takeEffectDate", effect},
                           {"expireDate", m_today.addDays(-effectDaysAgo + 182).toString(Qt::ISODate)},
                           {"status", status},
                           {"statusVal", statusVal},
                           {"applyDate", seed_account::dateTime(daysAgo(effectDaysAgo + 2), 3700 + static_cast<int>(id))},
                           {"enCreditCash", 500000},
                           {"enRealCash", realCash},
                           {"enCreditCashCurrency", "HKD"},
                           {"enRealCashCurrency", "HKD"},
                           {"stopCheckDate", ""},
                           {"stopSubmitDate", ""},
                           {"changeContractButton", QString(statusVal) == "effect" ? 1 : 0},
                           {"stopContractButton", QString(statusVal) == "effect" ? 1 : 0},
                           {"renewalType", renewal},
                           {"renewalTypeStr", renewalStr}};
    };
    // The real amount arrives as a number on newer records and as a text on older ones.
    financeRecords = {record(7004, "生效中", "effect", 60, 500000, 1, "自动续期"),
                      record(7003, "已到期", "expire", 260, QStringLiteral("300000.00"), 2, "到期终止"),
                      record(7002, "申请失败", "applyFail", 300, QStringLiteral("0"), 3, "锁定"),
                      record(7001, "已终止", "stop", 420, 200000.5, 2, "到期终止"),
                      record(7005, "变更审核中", "changeCheck", 150, 250000, 1, "自动续期"),
                      record(7006, "终止审核中", "stopCheck", 120, 300000, 2, "到期终止"),
                      record(7007, "待签署", "stopSign", 90, 400000, 1, "自动续期")};
}

void AccountSeed::seedDealsAndFlows()
{
    // The fixed seed repeats the same draws on each run of a build. The draws are taken in
    // sequence, so adding, removing or reordering one changes the deals that follow it.
    std::mt19937 rng(20260110);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_stocks.size()) - 1);
    std::uniform_int_distribution<int> lots(1, 8);
    std::uniform_real_distribution<double> drift(-0.05, 0.05);
    for (int i = 0; i < 24; ++i) {
        const Stock& s = m_stocks[pick(rng)];
        // Integer division spaces the deals alternately 3 and 4 days apart, from 84 days ago (i =
        // 0) through 81 and 77 to 4 days ago (i = 23).
        const int ago = 84 - i * 7 / 2;
        // Every third deal is a sale, which makes 8 of the 24.
        const bool sell = i % 3 == 2;
        // One to eight lots, of 500 in market 103 and of 100 elsewhere: three lots are 1500 or
        // 300.
        const int quantity = lots(rng) * (s.marketNo == QLatin1String("103") ? 500 : 100);
        const double price = std::round(s.price * (1 + drift(rng)) * 1000) / 1000;
        // Commission is 0.08% of the deal's value with a minimum of 18. A value of 15,000 would
        // give 12 and is charged 18, while 40,000 gives 32.
        const double fee = std::round(std::max(18.0, price * quantity * 0.0008) * 100) / 100;
        // A sale draws from `drift` a second time, for a result within 5% of its value either way.
        // A purchase makes no draw and carries 0.
        const double profit = sell ? std::round(price * quantity * drift(rng) * 100) / 100 : 0.0;
        const QString time = SeedQuotes::inFirstSession(s.type, m_today.addDays(-ago), 600 + i * 977).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The loop runs from the oldest deal to the newest, so prepending is what keeps `deals`
        // newest first.
        deals.prepend(QJsonObject{{"dealNo", 2026000100LL + i},
                                  {"contractNo", s.code},
                                  {"tradeFlag", sell ? 2 : 1},
                                  {"tradeFlagStr", sell ? "卖出" : "买入"},
                                  {"tradeNums", quantity},
                                  {"sxf", fee},
                                  {"tradePrice", price},
                                  {"yk", profit},
                                  {"tradeTime", time},
                                  {"contractName", s.name},
                                  {"currency", s.currency},
                                  {"marketCode", s.marketNo},
                                  {"marketType", s.type},
                                  {"stockId", s.id},
                                  {"innerCode", s.innerCode}});
        // The commission row repeats the deal's time and number, which ties the two together. The
        // number is text here but numeric in the deal record.
        flows.append({{"type", 31}, {"typestr", "手续费"}, {"direction", 2}, {"status", 1}, {"statusStr", "成功"},
                      {"createDate", time}, {"tradeTime", time}, {"currency", s.currency}, {"money", money(fee)},
                      {"stockName", s.name}, {"stockCode", s.code}, {"dealNo", QString::number(2026000100LL + i)}});
        // A seeded sale gets a profit row even when the result is 0, which then counts as
        // incoming. A loss has direction 2 and also keeps its minus sign in the amount.
        if (sell)
            flows.append({{"type", 30}, {"typestr", "交易盈亏"}, {"direction", profit >= 0 ? 1 : 2}, {"status", 1},
                          {"statusStr", "成功"}, {"createDate", time}, {"tradeTime", time}, {"currency", s.currency},
                          {"money", money(profit)}, {"stockName", s.name}, {"stockCode", s.code},
                          {"dealNo", QString::number(2026000100LL + i)}});
    }

    struct Cash {
        int type;
        const char* typestr;
        // 1 is money coming in, 2 money going out.
        int direction;
        int daysAgo;
        double amount;
        const char* currency;
        int status;
        // The capital-flow tab colours these texts: settled, being credited, refused, waiting.
        const char* statusStr;
    };
    const Cash cashRows[] = {
        {3, "入金", 1, 88, 500000, "HKD", 1, "成功"},      {3, "入金", 1, 45, 80000, "CNH", 2, "拒绝"},
        {3, "入金", 1, 3, 120000, "HKD", 0, "入账中"},     {4, "出金", 2, 70, 50000, "HKD", 1, "成功"},
        {4, "出金", 2, 20, 12000, "CNH", 0, "待审核"},     {9, "利息结算", 2, 60, 2833.33, "HKD", 1, "成功"},
        {9, "利息结算", 2, 30, 2833.33, "HKD", 1, "成功"}, {26, "期权费", 2, 35, 12000, "HKD", 1, "成功"},
        {25, "期权收益", 1, 40, 18560, "HKD", 1, "成功"},
    };
    for (const Cash& c : cashRows) {
        // The time of day is derived from the age so that rows differ: 88 days ago gives an offset
        // of 7168 seconds, that is 10:59:28.
        const QString created = seed_account::dateTime(daysAgo(c.daysAgo), 1800 + c.daysAgo * 61);
        // Only settled rows (status 1) get a check date. The order number joins age and type, so
        // 88 days and type 3 make CF88003, and two rows of the same type need different ages to
        // stay distinct.
        flows.append({{"type", c.type}, {"typestr", c.typestr}, {"direction", c.direction}, {"status", c.status},
                      {"statusStr", c.statusStr}, {"createDate", created},
                      {"checkdate", c.status == 1 ? seed_account::dateTime(daysAgo(c.daysAgo), 5400 + c.daysAgo) : QString()},
                      {"currency", c.currency}, {"money", money(c.amount)}, {"targetCurrency", c.currency},
                      {"targetMoney", money(c.amount)}, {"orderNo", QStringLiteral("CF%1").arg(c.daysAgo * 1000 + c.type)},
                      {"mark", ""}});
    }
    const Stock& dividendStock = m_stocks[0];
    for (int ago : {66, 12}) {
        const QString created = seed_account::dateTime(daysAgo(ago), 36000);
        flows.append({{"type", 32}, {"typestr", "股息"}, {"direction", 1}, {"status", 1}, {"statusStr", "成功"},
                      {"createDate", created}, {"currency", "HKD"}, {"money", "3,250.00"}, {"targetCurrency", "HKD"},
                      {"targetMoney", "3,250.00"},
                      {"stockName", dividendStock.name}, {"stockCode", dividendStock.code}});
        // Each dividend is paired with a tax row of the same time, at a tenth of it: 325.00 on
        // 3,250.00.
        flows.append({{"type", 33}, {"typestr", "红利税"}, {"direction", 2}, {"status", 1}, {"statusStr", "成功"},
                      {"createDate", created}, {"currency", "HKD"}, {"money", "325.00"}, {"targetCurrency", "HKD"},
                      {"targetMoney", "325.00"},
                      {"stockName", dividendStock.name}, {"stockCode", dividendStock.code}});
    }
    flows.append({{"type", 27}, {"typestr", "内部转账"}, {"direction", 2}, {"status", 1}, {"statusStr", "成功"},
                  {"createDate", seed_account::dateTime(daysAgo(28), 7200)}, {"currency", "HKD"}, {"money", "20,000.00"},
                  {"targetCurrency", "HKD"}, {"targetMoney", "20,000.00"}, {"sourceAccount", kSecuritiesAccountId},
                  {"targetAccount", "88002"}, {"mark", "期权保证金"}});
    // Both sides of the exchange are written out: 10,912.00 HKD for 10,000.00 CNH is a rate of
    // 1.0912, so the two amounts have to be changed together.
    flows.append({{"type", 28}, {"typestr", "货币兑换"}, {"direction", 2}, {"status", 1}, {"statusStr", "成功"},
                  {"createDate", seed_account::dateTime(daysAgo(15), 9000)}, {"currency", "HKD"}, {"money", "10,912.00"},
                  {"targetCurrency", "CNH"}, {"targetMoney", "10,000.00"}, {"mark", ""}});
}

// Reads the clock on each call, so it moves on when the market's day does, whereas daysAgo stays
// tied to the day of the seed.
QString AccountSeed::today() const
{
    return m_prices->now().date().toString(Qt::ISODate);
}

QString AccountSeed::now() const
{
    return m_prices->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Prepends to keep the newest deal first, then derives the flow rows from the record's own keys.
// It writes rows only: no balance in `cash` changes here.
void AccountSeed::recordDeal(const QJsonObject& deal)
{
    deals.prepend(deal);
    const QString time = deal.value(QStringLiteral("tradeTime")).toString();
    const double profit = deal.value(QStringLiteral("yk")).toDouble();
    // The fields shared by the commission and the profit row. The deal number is turned into text
    // to match the seeded flow rows.
    const QJsonObject common{{"status", 1}, {"statusStr", "成功"}, {"createDate", time}, {"tradeTime", time},
                             {"currency", deal.value(QStringLiteral("currency"))},
                             {"stockName", deal.value(QStringLiteral("contractName"))},
                             {"stockCode", deal.value(QStringLiteral("contractNo"))},
                             {"dealNo", AccountSeed::textOf(deal.value(QStringLiteral("dealNo")))}};
    QJsonObject fee = common;
    fee.insert(QStringLiteral("type"), 31);
    fee.insert(QStringLiteral("typestr"), QStringLiteral("手续费"));
    fee.insert(QStringLiteral("direction"), 2);
    fee.insert(QStringLiteral("money"), money(deal.value(QStringLiteral("sxf")).toDouble()));
    flows.append(fee);
    // A result of 0, or a record without "yk", writes no profit row, so an opening trade leaves
    // just its commission.
    if (profit != 0) {
        QJsonObject result = common;
        result.insert(QStringLiteral("type"), 30);
        result.insert(QStringLiteral("typestr"), QStringLiteral("交易盈亏"));
        result.insert(QStringLiteral("direction"), profit >= 0 ? 1 : 2);
        result.insert(QStringLiteral("money"), money(profit));
        flows.append(result);
    }
}

// Sets the balances before the totals, because the securities account's totals are worked out from
// its cash in each currency.
void AccountSeed::seedMoney()
{
    cash[kSecuritiesAccountId] = {{QStringLiteral("HKD"), 1256380.50}, {QStringLiteral("CNH"), 88000.00}};
    cash[QStringLiteral("88002")] = {{QStringLiteral("HKD"), 35200.00}, {QStringLiteral("CNH"), 0.0}};
    cash[QStringLiteral("88003")] = {{QStringLiteral("HKD"), 12000.00}, {QStringLiteral("CNH"), 5000.00}};
    for (const QString& currency : {QStringLiteral("HKD"), QStringLiteral("CNH")})
        securitiesTotals[currency] = SeedTradeAccount::seededTotals(currency, cash[kSecuritiesAccountId][currency]);
    // The explicit QString makes the lambda return a finished string, even where + builds a
    // deferred expression that refers to temporaries.
    const auto named = [](const char* kind) { return QString(DevAccounts::kDemoRealName + QLatin1Char(' ') + QString::fromUtf8(kind)); };
    // One id is text and the others are numbers, so whatever reads this list has to accept both
    // forms.
    transferAccounts = {{{"id", 88001}, {"organCode", "ORB-SEC"}, {"name", named("证券账户")}},
                        {{"id", "88002"}, {"organCode", "ORB-OPT"}, {"name", named("期权账户")}},
                        {{"id", 88003}, {"organCode", "ORB-FND"}, {"name", named("基金账户")}}};

    // The first three entries repeat the amount, currency and day of the 入金 rows in `flows`.
    // Change both places to keep the two lists telling of the same deposits.
    deposits = {{{"id", 9101}, {"price", 500000.0}, {"chargeDate", daysAgo(88)}, {"currency", "HKD"}, {"orderNo", "DP20260001"}, {"status", 1}},
                {{"id", 9102}, {"price", 80000.0}, {"chargeDate", daysAgo(45)}, {"currency", "CNH"}, {"orderNo", "DP20260002"}, {"status", 1}},
                {{"id", 9103}, {"price", 120000.0}, {"chargeDate", daysAgo(3)}, {"currency", "HKD"}, {"orderNo", "DP20260003"}, {"status", 0}},
                // Every status the list knows: 1 arrived, 0 and 2 still being credited.
                {{"id", 9104}, {"price", 0.5}, {"chargeDate", daysAgo(1)}, {"currency", "USD"}, {"orderNo", "DP20260004"}, {"status", 2}}};

    // The masked number shown to the user is kept beside the full one. The second card is at a
    // bank listed as 其他银行, so its real bank, branch and SWIFT code all sit in branchName and its
    // logo and region stay empty.
    cards = {{{"id", 601}, {"cardNo", "012345678901"}, {"cardNoEdit", "0123 **** 8901"}, {"bankName", "港岛银行"},
              {"cardType", "储蓄卡"}, {"logo", "bank/HKIB.png"}, {"backImg", "bank/HKIB_bg.png"}, {"bankCode", "HKIB"},
              {"country", "852"}, {"province", "8521"}, {"city", "85211"}, {"branchName", "中环分行"}},
             {{"id", 602}, {"cardNo", "6217000012345678"}, {"cardNoEdit", "6217 **** 5678"}, {"bankName", "其他银行"},
              {"cardType", "储蓄卡"}, {"logo", ""}, {"backImg", ""}, {"bankCode", "QTYH"}, {"country", ""},
              {"province", ""}, {"city", ""}, {"branchName", "华侨储蓄银行 旺角分行 SWIFT HQSBHKHH"}},
             // An institution's card: the server sends the personal fields as null.
             // Its holder is under "bankAccount" and its number under "cardNoEdit".
             {{"id", 603}, {"cardNo", QJsonValue()}, {"cardNoEdit", "556889900221"}, {"bankName", "九龙商业银行"},
              {"cardType", QJsonValue()}, {"logo", "bank/KLCB.png"}, {"bankCode", QJsonValue()}, {"bankUser", "嘉明贸易有限公司"},
              {"bankAccount", "嘉明贸易有限公司"}, {"swiftCode", "KLCBHKHH"}, {"pathCode", "004"},
              {"bankAddress", "九龙弥敦道 238 号"}}};
}

QString AccountSeed::storeUpload(const QString& fileName, const QByteArray& data)
{
    // The file is stored under a generated id such as obj5001, so uploads with equal names do not
    // overwrite each other and the client's name never becomes part of a path.
    const QString id = QStringLiteral("obj%1").arg(nextId());
    const QString path = QDir(m_uploadDir.path()).filePath(id);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    m_uploads.insert(id, fileName);
    return id;
}

QString AccountSeed::sendEmailCode(const QString& email)
{
    static std::mt19937 rng(std::random_device{}());
    // Zero-padded to six digits, so 42 becomes 000042. Storing it replaces any earlier code, which
    // leaves only the latest one valid.
    m_emailCode = QStringLiteral("%1").arg(std::uniform_int_distribution<int>(0, 999999)(rng), 6, 10, QLatin1Char('0'));
    qInfo().noquote() << QStringLiteral("[devserver] verification code for %1: %2").arg(email, m_emailCode);
    return m_emailCode;
}

bool AccountSeed::takeEmailCode(const QString& code)
{
    // The empty check comes first because an empty input would otherwise match when no code is
    // outstanding. A wrong code leaves the stored one in place for another try.
    if (m_emailCode.isEmpty() || code != m_emailCode)
        return false;
    // Clearing it makes the code work once.
    m_emailCode.clear();
    return true;
}

double AccountSeed::penaltyRate(const QString& accountId, const QString& currency) const
{
    // A rate set by request wins over the rules below for any account and currency, even when that
    // rate is 0.
    if (const auto it = penaltyRates.constFind(fundKey(accountId, currency)); it != penaltyRates.constEnd())
        return it.value();
    if (accountId != kSecuritiesAccountId || currency != QLatin1String("HKD"))
        return 0.0;
    // One contract in effect is enough. Those awaiting a change, a stop or a signature have other
    // statusVal texts and do not count.
    for (const QJsonObject& r : financeRecords)
        if (r.value(QStringLiteral("statusVal")).toString() == QLatin1String("effect"))
            return kContractPenaltyRate;
    return 0.0;
}

// Compares days as text, which works because yyyy-MM-dd sorts by date. Both bounds are inclusive,
// and the order of the rows is kept.
QList<QJsonObject> AccountSeed::inRange(const QList<QJsonObject>& rows, const QString& dateKey, const QString& start,
                                        const QString& end)
{
    QList<QJsonObject> out;
    for (const QJsonObject& row : rows) {
        // Cutting to ten characters drops the time, so a row at 15:30 on the end day still counts.
        // A row without the key has an empty day, which fails any start bound but passes when only
        // an end is given.
        const QString day = row.value(dateKey).toString().left(10);
        if ((start.isEmpty() || day >= start) && (end.isEmpty() || day <= end))
            out.append(row);
    }
    return out;
}

QJsonArray AccountSeed::toArray(const QList<QJsonObject>& rows)
{
    QJsonArray out;
    for (const QJsonObject& row : rows)
        out.append(row);
    return out;
}

QJsonObject AccountSeed::bodyOf(const HttpRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QString AccountSeed::textOf(const QJsonValue& value)
{
    // Null and missing values become empty text here, before the general text form is asked for.
    if (value.isNull() || value.isUndefined())
        return {};
    return JsonReader::textForm(value);
}

// Numbers pass through unchanged, negative ones included, so callers still need a range check such
// as isCents.
double AccountSeed::amountOf(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    // Separators are dropped first, so "1,250.50" gives 1250.5. Empty text, null and booleans do
    // not parse and give -1, as do texts that parse to infinity or NaN.
    const double amount = value.toString().remove(QLatin1Char(',')).toDouble(&ok);
    return ok && std::isfinite(amount) ? amount : -1.0;
}

// Rounding after each change keeps binary remainders from building up: 0.1 plus 0.2 is stored as
// 0.3, not 0.30000000000000004.
void AccountSeed::move(double& balance, double delta)
{
    balance = std::round((balance + delta) * 100) / 100;
}

void AccountSeed::moveCash(const QString& accountId, const QString& currency, double delta)
{
    // An account or currency not seen before starts at 0 here, because the lookup creates the
    // entry.
    move(cash[accountId][currency], delta);
    // Quoted amounts are looked up with find, not [], as an entry's mere presence means that a
    // quote was set.
    if (const auto it = quotedCash.find(fundKey(accountId, currency)); it != quotedCash.end())
        *it += delta;
    // The quote's amount follows the cash, but its expiry time stays as it was.
    if (const auto it = quotes.find(fundKey(accountId, currency)); it != quotes.end())
        move(it->amount, delta);
}

// Clears today's three counters for each currency. The running net transfer is left alone, since
// it spans days.
void AccountSeed::startDay()
{
    for (SeedTradeAccount::MoneyTotals& totals : securitiesTotals) {
        totals.todayDeposit = 0;
        totals.todayWithdrawal = 0;
        totals.todayTransfer = 0;
    }
}

// Updates the totals only, so the cash itself has to be moved separately, with moveCash.
void AccountSeed::noteTransfer(const QString& currency, double delta)
{
    SeedTradeAccount::MoneyTotals& totals = securitiesTotals[currency];
    move(totals.netTransfer, delta);
    move(totals.todayTransfer, delta);
}

// 12.34 rounds back to itself and passes, while 12.345 does not. Zero, negatives and NaN fail the
// first test, which also turns away the -1 that amountOf returns for unreadable input.
bool AccountSeed::isCents(double amount)
{
    // The double nearest to a whole number of cents is the one that number over 100 gives
    // (exact for any amount a ledger holds), whatever its size.
    return amount > 0 && std::isfinite(amount) && std::round(amount * 100) / 100 == amount;
}

// The English locale is named so that the machine's settings cannot change the separators:
// 1256380.5 always becomes "1,256,380.50", a form amountOf can read back.
QString AccountSeed::money(double amount)
{
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}
