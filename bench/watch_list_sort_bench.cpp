// The watch list's column sort over 2,000 rows: every header tap re-orders the whole list.
#include <benchmark/benchmark.h>

#include <memory>

#include <QRandomGenerator>

#include "pages/optional/optional_sort.h"

namespace {
namespace watch_list_sort_bench {

QList<StockRef> watchRows(int count)
{
    QList<StockRef> rows;
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<StockInfo>();
        s->innerCode = QString::number(random.bounded(1000000)) + QStringLiteral("_XSHG");
        s->lastPrice = random.bounded(1000.0);
        s->riseNum = random.bounded(20.0) - 10;
        s->editQuote().bidPrices = {random.bounded(1000.0)};
        rows << s;
    }
    return rows;
}

void BM_WatchListSort(benchmark::State& state)
{
    const QList<StockRef> rows = watchRows(2000);
    const int rule = int(state.range(0));
    for (auto _ : state) {
        QList<StockRef> sorted = rows;
        OptionalSort::sortByRule(rule, sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
}
// By innerCode, by last price, by first bid.
BENCHMARK(BM_WatchListSort)->Arg(2)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace watch_list_sort_bench
}  // namespace
