// Reading a 10,000-instrument universe from its cache text into the models, against a plain
// JSON parse of the same bytes. The model read includes the parse, so the ratio of the two
// times is what the models add.
#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/stock_universe.h"
#include "seed_data.h"
#include "services/bean/resp_stock_index.h"
#include "utils/common/json_reader.h"

namespace {
const QByteArray& cacheText()
{
    static const QByteArray text = QJsonDocument(QJsonObject{{"msg", "success"},
                                                             {"code", "0"},
                                                             {"data", SeedData::stockUniverse(10000)}})
                                       .toJson(QJsonDocument::Compact);
    return text;
}
}  // namespace

static void BM_UniverseJsonParseOnly(benchmark::State& state)
{
    const QByteArray& text = cacheText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_UniverseJsonParseOnly)->Unit(benchmark::kMillisecond);

static void BM_UniverseIntoModels(benchmark::State& state)
{
    const QByteArray& text = cacheText();
    for (auto _ : state) {
        const auto object = JsonReader::parseObject(text);
        auto universe = JsonReader::readObject<RespStockIndex>(*object);
        benchmark::DoNotOptimize(universe);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_UniverseIntoModels)->Unit(benchmark::kMillisecond);

// The whole start-up load of the universe: cache text to the universe maps, pinyin keys included.
static void BM_UniverseIntoSplashMaps(benchmark::State& state)
{
    const QByteArray& text = cacheText();
    for (auto _ : state) {
        const auto object = JsonReader::parseObject(text);
        const auto universe = JsonReader::readObject<RespStockIndex>(*object);
        StockUniverse maps;
        maps.addStocks(*universe);
        benchmark::DoNotOptimize(maps.stockListMaps.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_UniverseIntoSplashMaps)->Unit(benchmark::kMillisecond);
