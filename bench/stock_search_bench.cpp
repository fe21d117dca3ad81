// One keystroke of the title bar's stock search over a 10,000-instrument universe (the seed
// data, pinyin keys included): the suggestions for a short and a longer query by code, a name
// query and a pinyin query; and the first keystroke of a run, which spells every key (about 5 ms).
// The universe is built once, outside the timing.
#include <benchmark/benchmark.h>

#include <QJsonObject>

#include "common/stock_search.h"
#include "common/stock_universe.h"
#include "seed_data.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/json_reader.h"

namespace {
namespace stock_search_bench {

const StockUniverse& universe()
{
    static StockUniverse maps;
    static const bool built = [] {
        const QJsonObject reply{{"msg", "success"}, {"code", "0"}, {"data", SeedData::stockUniverse(10000)}};
        std::optional<RespStockIndex> stocks = JsonReader::readObject<RespStockIndex>(reply);
        if (stocks)
            maps.addStocks(std::move(*stocks));
        // The keys the first search makes, made here so that each timed keystroke is a later one.
        for (const StockRef& stock : maps.stockListMaps.values())
            if (stock->category == 1)
                searchKeyOf(*stock);
        return true;
    }();
    Q_UNUSED(built);
    return maps;
}

}  // namespace stock_search_bench
}  // namespace

static void BM_SearchKeystroke(benchmark::State& state, const char* query)
{
    const StockMap& stocks = stock_search_bench::universe().stockListMaps;
    if (stocks.size() == 0) {
        state.SkipWithError("the seed universe does not read");
        return;
    }
    const QString q = QString::fromUtf8(query);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<StockRef> suggestions = searchStocks(q, stocks);
        found = suggestions.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["suggestions"] = double(found);
}

BENCHMARK_CAPTURE(BM_SearchKeystroke, one_digit, "0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, code, "0070")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, name, "银行")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, pinyin, "yh")->Unit(benchmark::kMicrosecond);

// The first keystroke of a run, which spells every tradable stock's pinyin key before it compares;
// the keys are cleared again outside the timing.
static void BM_SearchFirstKeystroke(benchmark::State& state)
{
    const StockMap& stocks = stock_search_bench::universe().stockListMaps;
    if (stocks.size() == 0) {
        state.SkipWithError("the seed universe does not read");
        return;
    }
    const QString q = QStringLiteral("yh");
    for (auto _ : state) {
        state.PauseTiming();
        for (const StockRef& stock : stocks.values())
            stock->searchKey = QString();
        state.ResumeTiming();
        benchmark::DoNotOptimize(searchStocks(q, stocks).size());
    }
}
BENCHMARK(BM_SearchFirstKeystroke)->Unit(benchmark::kMillisecond);
