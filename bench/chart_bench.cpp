// Chart engine: every live quote recomputes all indicators over the whole bar list, and a load
// parses every record of the reply. Each is set against a plain pass over the same data.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include "kline_chart/tz_chart_data_util.h"

namespace {

const QTimeZone kZone(8 * 3600);

QList<KLineInfo> makeBars(qsizetype n)
{
    QList<KLineInfo> bars;
    bars.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        KLineInfo bar;
        bar.close = 10 + std::sin(double(i) / 17) + double(i % 11) / 50;
        bar.high = bar.close + 0.1;
        bar.low = bar.close - 0.1;
        bars.append(bar);
    }
    return bars;
}

QString stamp(qsizetype i)
{
    return QDateTime(QDate(2020, 1, 1), QTime(9, 30), kZone).addSecs(60 * i).toString(QStringLiteral("yyyyMMddHHmmss"));
}

QStringList makeKLineRecords(qsizetype n)
{
    QStringList records;
    records.reserve(n);
    for (qsizetype i = n - 1; i >= 0; --i)
        records.append(QStringLiteral("%1|%2|0|%3|%4|%5|%6").arg(10.5 + i % 7 * 0.01).arg(10.9).arg(10.1).arg(10.2).arg(500 + i).arg(stamp(i)));
    return records;
}

QString makeMinuteText(qsizetype n)
{
    QStringList records;
    records.reserve(n);
    records.append(QStringLiteral("10|10.01|10.02|100|") + stamp(0));
    for (qsizetype i = 1; i < n; ++i)
        records.append(QStringLiteral("%1|%2|%3|%4").arg(10.01).arg(10 + i % 13 * 0.01).arg(i).arg(stamp(i)));
    return records.join(QLatin1Char('+'));
}

}  // namespace

static void BM_ChartSumOfCloses(benchmark::State& state)
{
    const QList<KLineInfo> bars = makeBars(state.range(0));
    for (auto _ : state) {
        double sum = 0;
        for (const KLineInfo& bar : bars)
            sum += bar.close;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChartSumOfCloses)->Arg(5000)->Arg(100000);

static void BM_ChartCalculate(benchmark::State& state)
{
    QList<KLineInfo> bars = makeBars(state.range(0));
    for (auto _ : state) {
        TZDataUtil::calculate(bars);
        benchmark::DoNotOptimize(bars.last().j);
    }
}
BENCHMARK(BM_ChartCalculate)->Arg(5000)->Arg(100000);

static void BM_ChartMinuteRsi(benchmark::State& state)
{
    QList<MinuteInfo> points;
    for (const KLineInfo& bar : makeBars(state.range(0))) {
        MinuteInfo point;
        point.price = bar.close;
        points.append(point);
    }
    for (auto _ : state) {
        TZDataUtil::calcMinuteRSI(points);
        benchmark::DoNotOptimize(points.last().rsi);
    }
}
BENCHMARK(BM_ChartMinuteRsi)->Arg(5000)->Arg(100000);

static void BM_ChartSplitKLineRecords(benchmark::State& state)
{
    const QStringList records = makeKLineRecords(state.range(0));
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QString& record : records)
            fields += QStringView(record).split(u'|').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ChartSplitKLineRecords)->Arg(5000)->Arg(100000);

static void BM_ChartParseKLineRecords(benchmark::State& state)
{
    const QStringList records = makeKLineRecords(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TZDataUtil::parseKLineList(records, kZone));
}
BENCHMARK(BM_ChartParseKLineRecords)->Arg(5000)->Arg(100000);

static void BM_ChartSplitMinuteText(benchmark::State& state)
{
    const QString text = makeMinuteText(state.range(0));
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QStringView record : QStringView(text).split(u'+'))
            fields += record.split(u'|').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ChartSplitMinuteText)->Arg(5000)->Arg(100000);

static void BM_ChartParseMinuteText(benchmark::State& state)
{
    const QString text = makeMinuteText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TZDataUtil::parseMinuteStr(text, kZone));
}
BENCHMARK(BM_ChartParseMinuteText)->Arg(5000)->Arg(100000);
