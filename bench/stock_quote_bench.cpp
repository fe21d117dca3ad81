// The stock page's cost of one live quote of the shown stock: its live fields, a tick row, the
// last bar of the K-line chart and that bar's indicators, with 500 tick rows and 200 bars loaded,
// against the bare decode of the same quote from its bytes. Quotes are timed in batches of 64,
// merge and decode in turns; ratio_to_decode is the merge's time over the decode's. Run:
//   build/bench/orbadesk_bench --benchmark_filter=StockQuote
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "kline_chart/stock_chart_feed.h"
#include "pages/stock/stock_quote_merge.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/quote_stamp.h"

namespace {
namespace stock_quote_bench {

using Clock = std::chrono::steady_clock;
const QTimeZone kZone(8 * 3600);
constexpr int kBatch = 64;

// A quote as the feed carries it: five levels of book and every figure the page reads.
HqMsg::YsHqInfo quoteAt(const QDateTime& time, double price)
{
    HqMsg::YsHqInfo q;
    q.set_exchangeid("XHKG");
    q.set_commodityno("00700");
    q.set_contractno1("00700_XHKG");
    q.set_currencyno("HKD");
    q.set_tapidtstamp(time.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
    q.set_qpresettleprice(300);
    q.set_qopeningprice(301.2);
    q.set_qlastprice(price);
    q.set_qhighprice(price + 2);
    q.set_qlowprice(price - 2);
    q.set_qlimitupprice(330);
    q.set_qlimitdownprice(270);
    q.set_qtotalqty(12345600);
    q.set_qtotalturnover(3.7e9);
    q.set_qaverageprice(300.4);
    q.set_qlastqty(400);
    for (int level = 0; level < 5; ++level) {
        q.add_qbidprice(price - 0.2 * (level + 1));
        q.add_qaskprice(price + 0.2 * (level + 1));
        q.add_qbidqty(100 * (level + 3));
        q.add_qaskqty(100 * (level + 4));
        q.add_qbidqty2(100.0 * (level + 3));
        q.add_qaskqty2(100.0 * (level + 4));
    }
    q.set_qchangerate(0.8);
    q.set_qchangevalue(2.4);
    q.set_qpreclosingprice(300);
    q.set_qturnoverratio(0.12);
    q.set_qamplitude(1.5);
    q.set_qperate(18.2);
    q.set_qdynpbrate(3.1);
    q.set_qvolratio(1.05);
    q.set_qcirculationamount(9500000000LL);
    q.set_qtotalshares(9600000000LL);
    q.set_qmarketvalue(2.9e12);
    q.set_qmoneytype("HKD");
    q.set_qlastturnover(120000);
    q.set_qentrustrate(12.5);
    q.set_qtotalqty2(12345600.0);
    return q;
}

}  // namespace stock_quote_bench
}  // namespace

static void BM_StockQuoteMergeVsDecode(benchmark::State& state)
{
    const QDateTime minute(QDate(2026, 12, 14), QTime(10, 31), stock_quote_bench::kZone);
    StockChartFeed feed(stock_quote_bench::kZone);
    StockState page;
    StockInfo stock;
    stock.id = 700;
    stock.innerCode = QStringLiteral("00700_XHKG");
    stock.type = 1;
    page.stock = stock;
    page.kChartSelectedType = 1;
    RespStockKLine reply;
    for (int i = 0; i < 200; ++i) {
        const QDateTime time = minute.addSecs(-60 * i);
        reply.data.append(KLineStrInfo{QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                                           .arg(300 + i % 7 * 0.2)
                                           .arg(301 + i % 5 * 0.2)
                                           .arg(299 - i % 3 * 0.2)
                                           .arg(300 + i % 4 * 0.2)
                                           .arg(1000 + i)
                                           .arg(time.toString(QStringLiteral("yyyyMMddHHmmss")))});
    }
    page.respStockKLine = reply;
    feed.setTradingTime(page, QStringLiteral("09:30-12:00|13:00-16:00"), minute.toMSecsSinceEpoch());
    feed.setKLineData(page, page.stock->type);

    // Quotes of one minute, as a busy stock sends them: the first opens the bar of 10:32, the
    // rest move it.
    std::vector<HqMsg::YsHqInfo> quotes;
    std::vector<std::string> bytes;
    for (int i = 0; i < stock_quote_bench::kBatch; ++i) {
        quotes.push_back(stock_quote_bench::quoteAt(minute.addSecs(i % 60), 300 + (i % 9) * 0.2));
        bytes.push_back(quotes.back().SerializeAsString());
    }
    // The stamp is read before the merge, as the page reads it to ask whether the quote joins.
    const QDate day = minute.date();
    const auto merge = [&](const HqMsg::YsHqInfo& quote) {
        const std::string& stamp = quote.tapidtstamp();
        StockQuoteMerge::apply(page, quote, feed, day,
                               QuoteStamp::toMillis(QString::fromUtf8(stamp.data(), qsizetype(stamp.size())), feed.zone()));
    };
    for (int i = 0; i < 500; ++i)
        merge(quotes[i % stock_quote_bench::kBatch]);
    if (page.detailList.size() != StockState::kMaxDetailRows || page.kLineParamInfo->list.size() != 201) {
        state.SkipWithError("the page did not load as meant");
        return;
    }

    double mergeSeconds = 0;
    double decodeSeconds = 0;
    for (auto _ : state) {
        const auto mergeStart = stock_quote_bench::Clock::now();
        for (const HqMsg::YsHqInfo& quote : quotes)
            merge(quote);
        const auto decodeStart = stock_quote_bench::Clock::now();
        for (const std::string& data : bytes) {
            HqMsg::YsHqInfo decoded;
            decoded.ParseFromString(data);
            benchmark::DoNotOptimize(decoded);
        }
        const auto decodeEnd = stock_quote_bench::Clock::now();
        benchmark::DoNotOptimize(page);
        const double merge = std::chrono::duration<double>(decodeStart - mergeStart).count();
        mergeSeconds += merge;
        decodeSeconds += std::chrono::duration<double>(decodeEnd - decodeStart).count();
        state.SetIterationTime(merge / stock_quote_bench::kBatch);
    }
    state.counters["merge_ns"] = mergeSeconds / double(state.iterations()) / stock_quote_bench::kBatch * 1e9;
    state.counters["decode_ns"] = decodeSeconds / double(state.iterations()) / stock_quote_bench::kBatch * 1e9;
    state.counters["ratio_to_decode"] = mergeSeconds / decodeSeconds;
}
BENCHMARK(BM_StockQuoteMergeVsDecode)->UseManualTime()->Iterations(50000);
