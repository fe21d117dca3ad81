// The start-up load of a 10,000-instrument universe from the client's own cache text (as the
// client writes it) into the universe maps, pinyin keys included (the client makes them at the
// first search, but the bench holds the whole cost to the same yardstick), against a bare JSON parse of
// the same bytes. The two are timed in turns in the same iterations; building the input and
// destroying the maps and the document stay outside the timed region. The counter
// ratio_to_parse is the load's time over the bare parse's.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/stock_search.h"
#include "common/stock_universe.h"
#include "seed_data.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/json_reader.h"

namespace {
namespace universe_bench {

// The cache file's text: the server's universe read as the client reads it, then written back
// as the client writes it.
const QByteArray& cacheText()
{
    static const QByteArray text = [] {
        const QJsonObject reply{{"msg", "success"}, {"code", "0"}, {"data", SeedData::stockUniverse(10000)}};
        return JsonReader::readObject<RespStockIndex>(reply)->toText();
    }();
    return text;
}

// Every tradable stock's pinyin key, as a first search makes them.
void makeSearchKeys(const StockUniverse& maps)
{
    for (const StockRef& stock : maps.stockListMaps.values())
        if (stock->category == 1)
            searchKeyOf(*stock);
}

}  // namespace universe_bench
}  // namespace

static void BM_UniverseCacheToMaps(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& text = universe_bench::cacheText();
    double loadSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        auto maps = std::make_unique<StockUniverse>();
        QJsonDocument document;
        const auto loadStart = Clock::now();
        std::optional<RespStockIndex> universe = RespStockIndex::fromText(text);
        if (!universe) {
            state.SkipWithError("the cache text does not read");
            return;
        }
        maps->addStocks(std::move(*universe));
        universe_bench::makeSearchKeys(*maps);
        const auto parseStart = Clock::now();
        document = QJsonDocument::fromJson(text);
        const auto parseEnd = Clock::now();
        benchmark::DoNotOptimize(maps->stockListMaps.size());
        benchmark::DoNotOptimize(document.isObject());
        const double load = std::chrono::duration<double>(parseStart - loadStart).count();
        loadSeconds += load;
        parseSeconds += std::chrono::duration<double>(parseEnd - parseStart).count();
        state.SetIterationTime(load);
        // The maps, the emptied model and the document go here, outside both timings.
        maps.reset();
        universe.reset();
        document = QJsonDocument();
    }
    state.counters["bare_parse_ms"] = parseSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_to_parse"] = loadSeconds / parseSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_UniverseCacheToMaps)->UseManualTime()->Unit(benchmark::kMillisecond);

// The server's reply as it reaches the client decoded (the first start, or a broken cache):
// the document read into the models and the maps, against the same bare parse.
static void BM_UniverseReplyToMaps(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& text = universe_bench::cacheText();
    double loadSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        auto maps = std::make_unique<StockUniverse>();
        const auto parseStart = Clock::now();
        QJsonDocument document = QJsonDocument::fromJson(text);
        const auto loadStart = Clock::now();
        std::optional<RespStockIndex> universe = JsonReader::readObject<RespStockIndex>(document.object());
        if (!universe) {
            state.SkipWithError("the reply does not read");
            return;
        }
        maps->addStocks(std::move(*universe));
        universe_bench::makeSearchKeys(*maps);
        const auto loadEnd = Clock::now();
        benchmark::DoNotOptimize(maps->stockListMaps.size());
        const double parse = std::chrono::duration<double>(loadStart - parseStart).count();
        const double load = std::chrono::duration<double>(loadEnd - parseStart).count();
        loadSeconds += load;
        parseSeconds += parse;
        state.SetIterationTime(load);
        maps.reset();
        universe.reset();
        document = QJsonDocument();
    }
    state.counters["ratio_to_parse"] = loadSeconds / parseSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_UniverseReplyToMaps)->UseManualTime()->Unit(benchmark::kMillisecond);
