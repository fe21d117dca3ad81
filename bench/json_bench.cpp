// Reading and logging of REST bodies: the stock universe reply is large and is read at every start.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>

#include "common/json_reader.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/param_map.h"

namespace {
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
}  // namespace

static void BM_ReadRows(benchmark::State& state)
{
    const QJsonArray rows = makeRows(static_cast<int>(state.range(0)));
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
    const QJsonObject reply{{QStringLiteral("code"), 0}, {QStringLiteral("data"), makeRows(static_cast<int>(state.range(0)))}};
    for (auto _ : state)
        benchmark::DoNotOptimize(HttpLogInterceptor::mapToStructureString(ParamMap::fromObject(reply)));
}
BENCHMARK(BM_StructureString)->Arg(500);
