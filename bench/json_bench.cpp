// Reading and logging of REST bodies: the stock universe reply is large and is read at every start.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>

#include "utils/common/json_reader.h"
#include "utils/common/param_map.h"
#include "utils/http/http_log_interceptor.h"

namespace {
namespace json_bench {
QJsonArray makeRows(int n)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{QStringLiteral("innerCode"), QStringLiteral("%1_XSHG").arg(600000 + i)},
                                {QStringLiteral("name"), QStringLiteral("股票%1").arg(i)},
                                {QStringLiteral("lastPrice"), 10.0 + i * 0.01},
                                {QStringLiteral("type"), 3}});
    return rows;
}
}  // namespace json_bench
}  // namespace

static void BM_ReadRows(benchmark::State& state)
{
    const QJsonArray rows = json_bench::makeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const QJsonValue& v : rows) {
            JsonReader r(v.toObject());
            sum += r.number(QStringLiteral("lastPrice"));
            benchmark::DoNotOptimize(r.text(QStringLiteral("innerCode")));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadRows)->Arg(5000);

static void BM_StructureString(benchmark::State& state)
{
    const QJsonObject reply{{QStringLiteral("code"), 0}, {QStringLiteral("data"), json_bench::makeRows(static_cast<int>(state.range(0)))}};
    for (auto _ : state)
        benchmark::DoNotOptimize(HttpLogInterceptor::mapToStructureString(ParamMap::fromObject(reply)));
}
BENCHMARK(BM_StructureString)->Arg(500);

// What the request log costs for a large reply: the whole structure text against the printed,
// masked and capped form (the log's only use of it).
static void BM_LogLargeReply(benchmark::State& state)
{
    const QJsonObject reply{{QStringLiteral("code"), 0}, {QStringLiteral("data"), json_bench::makeRows(static_cast<int>(state.range(0)))}};
    const bool whole = state.range(1) != 0;
    for (auto _ : state) {
        if (whole)
            benchmark::DoNotOptimize(HttpLogInterceptor::mapToStructureString(ParamMap::fromObject(reply)));
        else
            benchmark::DoNotOptimize(HttpLogInterceptor::printableBody(reply, -1, false));
    }
}
BENCHMARK(BM_LogLargeReply)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond);
