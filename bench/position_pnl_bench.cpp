// The live profit and loss per quote with 200 positions held: the moved position's figures and
// the HKD totals over all positions, against the bare protobuf decode of the same quotes (the
// least a quote costs anyway). Run:
//   build/bench/orbadesk_bench --benchmark_filter=Pnl
// BM_PnlPerQuote and BM_PnlAllPositions report ratio_to_decode, their time per quote over the
// decode's (goal: under 1).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QString>

#include "common/market_clock.h"
#include "common/rate.h"
#include "common/stock_universe.h"
#include "hq_msg.pb.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/main/position_book.h"
#include "pages/main/position_pnl.h"
#include "utils/common/quote_stamp.h"

namespace {
namespace position_pnl_bench {

constexpr int kPositions = 200;
constexpr int kQuotes = 4096;

QString codeOf(int i)
{
    return QStringLiteral("%1_XSHE").arg(i, 6, 10, QLatin1Char('0'));
}

// A full quote as the feed carries it: prices, five levels each side, volumes and ratios.
std::string quoteBytes(int i)
{
    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    const double last = 10 + (i % kPositions) * 0.5 + (i % 7) * 0.001;
    q.set_exchangeid("XSHE");
    q.set_commodityno("000000");
    q.set_contractno1(codeOf(i % kPositions).toStdString());
    q.set_currencyno("CNY");
    // Stamped on the market's day now, as the live feed's are: other days move no position.
    static const std::string stamp =
        MarketClock::hongKongNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    q.set_tapidtstamp(stamp);
    q.set_qlastprice(last);
    q.set_qopeningprice(last - 0.05);
    q.set_qhighprice(last + 0.1);
    q.set_qlowprice(last - 0.1);
    q.set_qpreclosingprice(last - 0.02);
    q.set_qlimitupprice(last * 1.1);
    q.set_qlimitdownprice(last * 0.9);
    q.set_qtotalqty(1000000 + i);
    q.set_qtotalturnover(last * (1000000 + i));
    q.set_qchangevalue(0.02);
    q.set_qchangerate(0.2);
    for (int level = 0; level < 5; ++level) {
        q.add_qbidprice(last - 0.01 * (level + 1));
        q.add_qaskprice(last + 0.01 * (level + 1));
        q.add_qbidqty(100 * (level + 1));
        q.add_qaskqty(100 * (level + 1));
        q.add_qbidqty2(100.0 * (level + 1));
        q.add_qaskqty2(100.0 * (level + 1));
    }
    return message.SerializeAsString();
}

struct Fixture {
    std::vector<std::string> bytes;
    std::vector<HqMsg::YsHqInfo> quotes;
    QList<StockPositionInfo> reply;
    UnitAssetInfo hkd;

    Fixture()
    {
        auto universe = std::make_shared<StockUniverse>();
        for (const char* name : {"RATE_CNY_HKD_STOCK_SELL", "RATE_CNY_HKD_STOCK_BUY", "RATE_USD_HKD_STOCK_SELL",
                                 "RATE_USD_HKD_STOCK_BUY"})
            universe->rateMaps.insertIfAbsent(QString::fromLatin1(name), {QString::fromLatin1(name), QStringLiteral("1.0852")});
        StockUniverse::install(universe);
        for (int i = 0; i < kQuotes; ++i) {
            bytes.push_back(quoteBytes(i));
            HqMsg::HqMsgReq m;
            m.ParseFromString(bytes.back());
            quotes.push_back(m.yshqinfo());
        }
        for (int i = 0; i < kPositions; ++i) {
            StockPositionInfo p;
            p.innerCode = codeOf(i);
            p.openType = i % 5 == 0 ? 2 : 1;
            p.type = 1 + i % 3;
            p.stockType = i % 4 == 0 ? 5 : 1;
            p.avgPrice = 10 + i * 0.5;
            p.holdCount = 100 * (1 + i % 9);
            p.beginCount = p.holdCount;
            p.currentPrice = p.avgPrice;
            p.lastprice = p.avgPrice;
            p.marginRate = 0.5;
            p.hkdTotalValue = p.avgPrice * static_cast<double>(p.holdCount);
            reply.append(p);
        }
        hkd.currency = QStringLiteral("HKD");
        hkd.realcash = 1000000;
        hkd.wtbzj = 5000;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Nanoseconds per quote of the bare decode, measured once.
double decodeNsPerQuote()
{
    static const double ns = [] {
        const Fixture& f = fixture();
        HqMsg::HqMsgReq m;
        const auto start = std::chrono::steady_clock::now();
        constexpr int kRounds = 50;
        for (int r = 0; r < kRounds; ++r) {
            for (const std::string& b : f.bytes) {
                m.ParseFromArray(b.data(), static_cast<int>(b.size()));
                benchmark::DoNotOptimize(m.yshqinfo().qlastprice());
            }
        }
        const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
        return elapsed.count() / (kRounds * kQuotes);
    }();
    return ns;
}

void reportRatio(benchmark::State& state, std::chrono::steady_clock::duration spent)
{
    const double ns = std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
    state.counters["ns_per_quote"] = ns;
    state.counters["decode_ns"] = decodeNsPerQuote();
    state.counters["ratio_to_decode"] = ns / decodeNsPerQuote();
}

}  // namespace position_pnl_bench
}  // namespace

static void BM_PnlQuoteDecode(benchmark::State& state)
{
    const position_pnl_bench::Fixture& f = position_pnl_bench::fixture();
    HqMsg::HqMsgReq m;
    size_t i = 0;
    for (auto _ : state) {
        const std::string& b = f.bytes[i++ % f.bytes.size()];
        m.ParseFromArray(b.data(), static_cast<int>(b.size()));
        benchmark::DoNotOptimize(m.yshqinfo().qlastprice());
    }
}
BENCHMARK(BM_PnlQuoteDecode);

// One quote: the moved position's figures, then the HKD totals over all 200.
static void BM_PnlPerQuote(benchmark::State& state)
{
    const position_pnl_bench::Fixture& f = position_pnl_bench::fixture();
    PositionBook book;
    book.load(f.reply, StockUniverse::current().rateMaps);
    UnitAssetInfo hkd = f.hkd;
    size_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const HqMsg::YsHqInfo& q = f.quotes[i++ % f.quotes.size()];
        // The rate table is read at each quote, as the session does.
        if (book.applyQuote(QString::fromStdString(q.contractno1()), q.qlastprice(), StockUniverse::current().rateMaps,
                            QuoteStamp::toMillis(q.tapidtstamp(), TZDataUtil::marketZone())))
            PositionPnl::applyTotals(hkd, book.sums());
        benchmark::DoNotOptimize(hkd.riskRate);
    }
    position_pnl_bench::reportRatio(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_PnlPerQuote);

// The worst case: every position recomputed at each quote (a position load), then the totals.
static void BM_PnlAllPositions(benchmark::State& state)
{
    const position_pnl_bench::Fixture& f = position_pnl_bench::fixture();
    PositionBook book;
    UnitAssetInfo hkd = f.hkd;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        book.load(f.reply, StockUniverse::current().rateMaps);
        PositionPnl::applyTotals(hkd, book.sums());
        benchmark::DoNotOptimize(hkd.riskRate);
    }
    position_pnl_bench::reportRatio(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_PnlAllPositions);
