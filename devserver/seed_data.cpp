/*
 * Invents the devserver's stock universe and holds its fixed lists of markets, exchange rates,
 * banks and countries. One random generator with a constant seed is passed through the helpers
 * that make names, tickers and stock rows, so a row depends on the draws made before it. Rows are
 * gathered per area and wrapped into groups; the reply function adds the response envelope, turns
 * it into text and keeps that text under a lock. Stock prices go through SeedQuotes::onStep, while
 * SeedQuotes builds its lookup tables from the universe made here, so the two depend on each
 * other.
 */
#include "seed_data.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <random>

#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include "seed_quotes.h"

namespace {
namespace seed_data {

// inventName draws an index into each of these three lists. Adding, removing or reordering entries
// changes the invented names, and a changed length may alter later draws too.
const QStringList kHeads = {"华", "安", "中", "新", "恒", "东", "南", "海", "金", "宏", "瑞", "信", "泰", "嘉", "远", "鼎"};
const QStringList kWords = {"银行", "科技", "能源", "医药", "地产", "汽车", "证券", "保险", "通信", "电子", "食品", "航运",
                            "材料", "电力", "零售", "传媒", "软件", "化工", "机械", "物流"};
const QStringList kSuffix = {"", "股份", "集团", "控股", "国际"};

// The two heads are drawn independently, so they can be equal, and two stocks can share a name;
// rows are told apart by id and innerCode. The distribution bounds are inclusive, hence the minus
// one on each size.
QString inventName(std::mt19937& rng)
{
    std::uniform_int_distribution<int> head(0, static_cast<int>(kHeads.size()) - 1);
    std::uniform_int_distribution<int> word(0, static_cast<int>(kWords.size()) - 1);
    std::uniform_int_distribution<int> suffix(0, static_cast<int>(kSuffix.size()) - 1);
    return kHeads[head(rng)] + kHeads[head(rng)] + kWords[word(rng)] + kSuffix[suffix(rng)];
}

// `n` sets the length and the closing digit: 7 gives 2 + 7 % 3 = 3 random letters and then a 7.
// Tickers can repeat, so the caller has to make the innerCode unique.
QString inventTicker(std::mt19937& rng, int n)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uniform_int_distribution<int> letter(0, 25);
    QString t;
    const int length = 2 + n % 3;
    for (int i = 0; i < length; ++i)
        t += QLatin1Char(letters[letter(rng)]);
    return t + QString::number(n % 10);
}

QJsonObject stock(qint64 id, const QString& name, const QString& code, const QString& innerCode,
                  const QString& marketNo, int type, double price, std::mt19937& rng, int state = 1,
                  bool onSteps = false)
{
    std::uniform_real_distribution<double> move(-0.06, 0.06);
    // A stock's prices lie on the steps of its order rules (`onSteps`); an index or a sector's
    // move in thousandths.
    const double close = onSteps ? SeedQuotes::onStep(price, type) : price;
    // The floor keeps the price positive for a tiny close. The stock prices drawn below start at
    // 0.2, where the largest fall still leaves 0.188.
    const double moved = std::max(0.01, close * (1 + move(rng)));
    // The step is looked up again for the moved price, because the move can carry it into another
    // band than the close.
    const double last = onSteps ? SeedQuotes::onStep(moved, type) : std::round(moved * 1000) / 1000;
    const double rise = last - close;
    // modifyTime is a constant plus the id and not the clock, so the same universe gives the same
    // row each time.
    QJsonObject o{{"id", id},
                  {"name", name},
                  {"code", code},
                  {"lastPrice", last},
                  {"closePrice", close},
                  {"risePercent", std::round(rise / close * 10000) / 100},
                  {"riseNum", std::round(rise * 1000) / 1000},
                  {"marketNo", marketNo},
                  {"innerCode", innerCode},
                  {"type", type},
                  {"state", state},
                  {"modifyTime", 1765700000000LL + id},
                  {"tradeState", 1}};
    return o;
}

// SeedQuotes::universe reads stockList and stockIndexList by these key names; a key renamed here
// alone would leave its lookups empty.
QJsonObject group(int id, const QString& name, const QString& marketCode, const QJsonArray& stocks,
                  const QJsonArray& hot, const QJsonArray& indexes)
{
    return {{"id", id},
            {"name", name},
            {"marketCode", marketCode},
            {"stockList", stocks},
            {"hotPlateList", hot},
            {"stockIndexList", indexes},
            {"plateList", QJsonArray()}};
}

}  // namespace seed_data
}  // namespace

namespace SeedData {

QJsonArray stockUniverse(int instruments)
{
    // The generator is local, so each call starts the same sequence again. A draw added anywhere
    // shifts the values drawn after it.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> hkPrice(0.2, 600.0);
    std::uniform_real_distribution<double> cnPrice(2.0, 180.0);
    std::uniform_real_distribution<double> usPrice(1.0, 900.0);
    // Integer division rounds the first two shares down and the US takes the rest: 11 instruments
    // give 4, 4 and 3.
    const int hkCount = instruments * 4 / 10;
    const int cnCount = instruments * 4 / 10;
    const int usCount = instruments - hkCount - cnCount;
    // Incremented before use, so stocks start at 1001, clear of the fixed ids 1 to 13 of the
    // indexes and hot plates below.
    qint64 id = 1000;

    QJsonArray hk;
    // State 0 falls on i = 50, 147, 244 and so on. Universes below 128 instruments have none: 127
    // * 4 / 10 gives 50 rows, numbered 0 to 49.
    for (int i = 0; i < hkCount; ++i) {
        const QString code = QStringLiteral("%1").arg(i * 3 + 1, 5, 10, QLatin1Char('0'));
        // A few delisted records (state 0) stay out of the client's stock lists.
        hk.append(seed_data::stock(++id, seed_data::inventName(rng), code, code, QStringLiteral("103"), 1, std::round(hkPrice(rng) * 100) / 100,
                        rng, i % 97 == 50 ? 0 : 1, true));
    }
    QJsonArray cn;
    for (int i = 0; i < cnCount; ++i) {
        // Even rows go to Shanghai (600000, 600002), odd ones to Shenzhen (i = 1 gives 000002).
        // The exchange suffix is what keeps innerCode unique: i = 299 has the code 000300, as an
        // index below does, but 000300_XSHE differs from 000300_XSHG.
        const bool shanghai = i % 2 == 0;
        const QString code = shanghai ? QStringLiteral("%1").arg(600000 + i) : QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        cn.append(seed_data::stock(++id, seed_data::inventName(rng), code, code + (shanghai ? QStringLiteral("_XSHG") : QStringLiteral("_XSHE")),
                        shanghai ? QStringLiteral("101") : QStringLiteral("102"), 3, std::round(cnPrice(rng) * 100) / 100, rng,
                        1, true));
    }
    QJsonArray us;
    for (int i = 0; i < usCount; ++i) {
        const QString ticker = seed_data::inventTicker(rng, i);
        // The row number in innerCode separates stocks whose random tickers are equal. The market
        // numbers rotate through 104, 105 and 106.
        us.append(seed_data::stock(++id, seed_data::inventName(rng), ticker, ticker + QStringLiteral("_") + QString::number(i),
                        QStringLiteral("%1").arg(104 + i % 3), 2, std::round(usPrice(rng) * 100) / 100, rng, 1, true));
    }

    // Indexes and hot plates draw from the generator after the stocks, so their base values are
    // fixed but their moves depend on the universe's size.
    QJsonArray cnIndexes{seed_data::stock(1, QStringLiteral("上证指数"), QStringLiteral("000001"), QStringLiteral("000001_XSHG"), QStringLiteral("101"), 3, 3350.12, rng),
                         seed_data::stock(2, QStringLiteral("深证成指"), QStringLiteral("399001"), QStringLiteral("399001_XSHE"), QStringLiteral("102"), 3, 10650.4, rng),
                         seed_data::stock(3, QStringLiteral("沪深300"), QStringLiteral("000300"), QStringLiteral("000300_XSHG"), QStringLiteral("101"), 3, 3950.77, rng)};
    QJsonArray hkIndexes{seed_data::stock(4, QStringLiteral("港股综合指数"), QStringLiteral("HKCI"), QStringLiteral("HKCI"), QStringLiteral("103"), 1, 19850.3, rng)};
    QJsonArray usIndexes{seed_data::stock(5, QStringLiteral("美股综合指数"), QStringLiteral("USCI"), QStringLiteral("USCI"), QStringLiteral("105"), 2, 5820.5, rng)};
    QJsonArray cnHot{seed_data::stock(11, QStringLiteral("新能源车"), QStringLiteral("BK001"), QStringLiteral("BK001"), QStringLiteral("101"), 3, 1210.0, rng),
                     seed_data::stock(12, QStringLiteral("半导体"), QStringLiteral("BK002"), QStringLiteral("BK002"), QStringLiteral("102"), 3, 980.5, rng)};
    QJsonArray hkHot{seed_data::stock(13, QStringLiteral("内银股"), QStringLiteral("BK101"), QStringLiteral("BK101"), QStringLiteral("103"), 1, 460.2, rng)};

    return {seed_data::group(1, QStringLiteral("港股"), QStringLiteral("HK"), hk, hkHot, hkIndexes),
            seed_data::group(2, QStringLiteral("沪深"), QStringLiteral("CN"), cn, cnHot, cnIndexes),
            seed_data::group(3, QStringLiteral("美股"), QStringLiteral("US"), us, QJsonArray(), usIndexes)};
}

// Numbers 101 to 106 are the ones stockUniverse writes as text into marketNo, and type and
// businessType pair up as in SeedQuotes::businType (1 with 5, 3 with 2, 2 with 6), so these must
// change together. Rows 107 and 108 carry the area codes CN and US; no stock made here refers to
// them.
QJsonArray markets()
{
    return {QJsonObject{{"id", 101}, {"name", "上交所"}, {"code", "XSHG"}, {"type", 3}, {"businessType", 2}, {"delayedState", 1}},
            QJsonObject{{"id", 102}, {"name", "深交所"}, {"code", "XSHE"}, {"type", 3}, {"businessType", 2}, {"delayedState", 1}},
            QJsonObject{{"id", "103"}, {"name", "港交所"}, {"code", "XHKG"}, {"type", 1}, {"businessType", 5}, {"delayedState", 1}},
            // The US markets by the numbers the market list's drop-down gives them.
            QJsonObject{{"id", 104}, {"name", "美交所"}, {"code", "XASE"}, {"type", 2}, {"businessType", 6}, {"delayedState", 1}},
            QJsonObject{{"id", 105}, {"name", "纽交所"}, {"code", "XNYS"}, {"type", 2}, {"businessType", 6}, {"delayedState", 1}},
            QJsonObject{{"id", 106}, {"name", "纳斯达克"}, {"code", "XNAS"}, {"type", 2}, {"businessType", 6}, {"delayedState", 1}},
            QJsonObject{{"id", 107}, {"name", "沪深"}, {"code", "CN"}, {"type", 3}, {"businessType", 2}, {"delayedState", 1}},
            QJsonObject{{"id", 108}, {"name", "美股"}, {"code", "US"}, {"type", 2}, {"businessType", 6}, {"delayedState", 1}}};
}

// The values are text, which preserves the four written decimals, such as the closing zero of
// 7.7650.
QJsonArray rates()
{
    return {QJsonObject{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "7.8125"}},
            QJsonObject{{"name", "RATE_USD_HKD_STOCK_SELL"}, {"value", "7.7650"}},
            QJsonObject{{"name", "RATE_CNY_HKD_STOCK_BUY"}, {"value", "1.0912"}},
            QJsonObject{{"name", "RATE_CNY_HKD_STOCK_SELL"}, {"value", "1.0788"}},
            QJsonObject{{"name", "RATE_CNY_CNH_STOCK_BUY"}, {"value", "1.0015"}},
            QJsonObject{{"name", "RATE_CNY_CNH_STOCK_SELL"}, {"value", "0.9985"}},
            QJsonObject{{"name", "RATE_CNH_HKD_STOCK_SELL"}, {"value", "1.0802"}}};
}

// The lists already sit under a `data` key, unlike the bare arrays of markets() and rates(); a
// caller that wraps them must allow for that level.
QJsonObject loadSelectList()
{
    const QJsonArray banks{QJsonObject{{"id", 1}, {"name", "港岛银行"}, {"code", "HKIB"}, {"sort", 1}},
                           QJsonObject{{"id", 2}, {"name", "九龙商业银行"}, {"code", "KLCB"}, {"sort", 2}},
                           QJsonObject{{"id", 3}, {"name", "华南储蓄银行"}, {"code", "SCSB"}, {"sort", 3}},
                           QJsonObject{{"id", 99}, {"name", "其他银行"}, {"code", "QTYH"}, {"sort", 99}}};
    const QJsonArray countries{
        QJsonObject{{"id", 86.0}, {"name", "中国内地"}, {"en_name", "Mainland China"}, {"parent_area_id", 0}, {"area_code", "+86"}, {"country_code", "86"}},
        QJsonObject{{"id", 852}, {"name", "中国香港"}, {"en_name", "Hong Kong"}, {"parent_area_id", 0}, {"area_code", "+852"}, {"country_code", "852"}},
        QJsonObject{{"id", 1}, {"name", "美国"}, {"en_name", "United States"}, {"parent_area_id", 0}, {"area_code", "+1"}, {"country_code", "1"}}};
    return {{"data", QJsonObject{{"banktype", banks}, {"countrytype", countries}}}};
}

const QByteArray& stockUniverseReply(int instruments)
{
    static std::mutex guard;
    static std::map<int, QByteArray> made;  // never erased: the references handed out stay good
    // Held while the text is built, so a second caller waits and then finds it ready. Once made,
    // an entry is not changed, which lets callers read the reference after the lock is gone.
    const std::lock_guard<std::mutex> lock(guard);
    QByteArray& reply = made[instruments];
    // A new map entry starts empty and a serialised envelope never is, so emptiness marks a size
    // not made yet.
    if (reply.isEmpty()) {
        const QJsonObject envelope{{"msg", "success"}, {"code", "0"}, {"data", stockUniverse(instruments)}};
        reply = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    }
    return reply;
}

}  // namespace SeedData
