// Chart engine: every live quote recomputes all indicators over the whole bar list, and a load
// parses every record of the reply. Each routine is paired with a yardstick that does the same
// work bare (plain arrays, hand-cut fields, numbers read with strtod and strtoll, dates counted out
// by hand; the K-line records by a plain C loop) and must give the same values, which is checked once
// before timing. The two are timed in turns in the same iterations; the counter ratio_to_bare is
// the routine's time over the yardstick's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include "utils/common/decimal.h"
#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace chart_bench {

using Clock = std::chrono::steady_clock;
// The yardstick subtracts this offset by hand while the project gets kZone; the two agree because
// the offset is fixed, with no daylight saving.
constexpr qint64 kZoneSeconds = 8 * 3600;
const QTimeZone kZone(kZoneSeconds);

// Sets only the three prices the indicators read. The closes stay between 9 and 11.2 and each bar
// spans about 0.2, so the high-low range of a window is never zero.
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

// One minute per index from 09:30: index 90 gives 20200101110000, the 14 digits that digitsTime()
// reads.
QString stamp(qsizetype i)
{
    return QDateTime(QDate(2020, 1, 1), QTime(9, 30), kZone).addSecs(60 * i).toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Newest first, the order cKLines() expects and turns round. The fields are close, high, an unread
// 0, low, open, volume and time; index 0 gives 10.5|10.9|0|10.1|10.2|500|20200101093000.
QStringList makeKLineRecords(qsizetype n)
{
    QStringList records;
    records.reserve(n);
    for (qsizetype i = n - 1; i >= 0; --i)
        records.append(QStringLiteral("%1|%2|0|%3|%4|%5|%6").arg(10.5 + i % 7 * 0.01).arg(10.9).arg(10.1).arg(10.2).arg(500 + i).arg(stamp(i)));
    return records;
}

// The first record has five fields because it begins with the previous close, 10; the others have
// average, price, volume and time. Index 5 gives 10.01|10.05|5|20200101093500.
QString makeMinuteText(qsizetype n)
{
    QStringList records;
    records.reserve(n);
    records.append(QStringLiteral("10|10.01|10.02|100|") + stamp(0));
    for (qsizetype i = 1; i < n; ++i)
        records.append(QStringLiteral("%1|%2|%3|%4").arg(10.01).arg(10 + i % 13 * 0.01).arg(i).arg(stamp(i)));
    return records.join(QLatin1Char('+'));
}

// Runs `project` and `bare` in turns, reports the project's time per iteration and the ratio.
// What they return is destroyed after both have been timed.
template <class Project, class Bare>
void pair(benchmark::State& state, Project project, Bare bare)
{
    double projectSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto projectStart = Clock::now();
        auto projectResult = project();
        // One clock reading ends the project's turn and starts the yardstick's, so nothing may be
        // put between the two calls.
        const auto bareStart = Clock::now();
        auto bareResult = bare();
        const auto bareEnd = Clock::now();
        benchmark::DoNotOptimize(projectResult);
        benchmark::DoNotOptimize(bareResult);
        const double p = std::chrono::duration<double>(bareStart - projectStart).count();
        projectSeconds += p;
        bareSeconds += std::chrono::duration<double>(bareEnd - bareStart).count();
        // Only the project's time is reported, so the benchmark must be registered with
        // UseManualTime().
        state.SetIterationTime(p);
    }
    // A ratio of the totals, not a mean of ratios: 2 s against 1.6 s gives 1.25, and a value above
    // 1 means the routine is slower than the yardstick.
    state.counters["ratio_to_bare"] = projectSeconds / bareSeconds;
}

// `pair` once the results of one run of each are the same by `same`.
template <class Project, class Bare, class Same>
void pairIfSame(benchmark::State& state, Project project, Bare bare, Same same)
{
    if (!same(project(), bare())) {
        state.SkipWithError("the yardstick's values differ");
        return;
    }
    pair(state, project, bare);
}

// The indicators of TZDataUtil::calculate over plain arrays, in the same order of operations.
struct BareBars {
    std::vector<double> close, high, low;
    std::vector<double> ma5, ma10, ma20, ma30, bollUpper, bollMid, bollLower, dif, dea, macd, rsi, k, d, j;

    explicit BareBars(const QList<KLineInfo>& bars)
    {
        for (const KLineInfo& bar : bars) {
            close.push_back(bar.close);
            high.push_back(bar.high);
            low.push_back(bar.low);
        }
        // Sizing the outputs here lets bareCalculate() write by index, and positions it never
        // writes, such as the first 19 of the Bollinger bands, stay 0.
        for (std::vector<double>* out : {&ma5, &ma10, &ma20, &ma30, &bollUpper, &bollMid, &bollLower, &dif, &dea, &macd, &rsi, &k, &d, &j})
            out->assign(close.size(), 0.0);
    }
};

// Smooths the rises and the absolute moves, each as (new + (period - 1) * old) / period, and shows
// their ratio in percent. With period 7, a change of +0.7 gives 0.1 / 0.1, so 100; a following
// -0.7 gives 0.6 / 1.3, about 46.15. Values before firstShown are 0, but the averages run from the
// second price on.
void bareRsi(const std::vector<double>& price, std::vector<double>& rsi, int period, size_t firstShown)
{
    if (price.empty())
        return;
    double gain = 0;
    double move = 0;
    rsi[0] = 0;
    for (size_t i = 1; i < price.size(); ++i) {
        const double change = price[i] - price[i - 1];
        gain = (std::max(change, 0.0) + (period - 1) * gain) / period;
        move = (std::abs(change) + (period - 1) * move) / period;
        const double value = gain / move * 100;
        // While the price has not moved at all the ratio is 0 / 0, which is NaN and is stored as
        // 0.
        rsi[i] = i < firstShown || std::isnan(value) ? 0 : value;
    }
}

// Fills every output in one call. The averages come first because the Bollinger bands read ma20.
// sameIndicators() compares exactly, so the arithmetic must not be regrouped: a result that
// differs in its last bit fails the check.
void bareCalculate(BareBars& b)
{
    const size_t n = b.close.size();
    if (n == 0)
        return;
    double sums[4] = {0, 0, 0, 0};
    const size_t spans[4] = {5, 10, 20, 30};
    std::vector<double>* mas[4] = {&b.ma5, &b.ma10, &b.ma20, &b.ma30};
    for (size_t i = 0; i < n; ++i) {
        for (int m = 0; m < 4; ++m) {
            // A running sum: with span 5, bar 5 is added and bar 0 taken off, leaving bars 1 to 5.
            // Summing each window afresh could round differently. Until the span is full, at bar 4
            // here, the average is 0.
            sums[m] += b.close[i];
            if (i >= spans[m])
                sums[m] -= b.close[i - spans[m]];
            (*mas[m])[i] = i < spans[m] - 1 ? 0.0 : sums[m] / static_cast<int>(spans[m]);
        }
    }
    // Bar 19 is the first with a full window of 20 bars and therefore with a ma20.
    for (size_t i = 19; i < n; ++i) {
        const double mid = b.ma20[i];
        double squares = 0;
        for (size_t w = i - 19; w <= i; ++w)
            squares += (b.close[w] - mid) * (b.close[w] - mid);
        // Divides by 19, one less than the 20 bars, which makes this the sample deviation.
        const double deviation = std::sqrt(squares / 19);
        b.bollMid[i] = mid;
        b.bollUpper[i] = mid + 2 * deviation;
        b.bollLower[i] = mid - 2 * deviation;
    }
    // Both averages start at the first close, so bar 0 has dif, dea and macd 0. This read is why
    // an empty list returns early.
    double ema12 = b.close[0];
    double ema26 = b.close[0];
    double dea = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            // The new close weighs 2 / (12 + 1) here and 2 / (26 + 1) below. Closes of 10 and then
            // 11.3 give 10.2 and about 10.096, so dif is about 0.104, dea a fifth of that and macd
            // about 0.166.
            ema12 = ema12 * 11 / 13 + b.close[i] * 2 / 13;
            ema26 = ema26 * 25 / 27 + b.close[i] * 2 / 27;
        }
        const double dif = ema12 - ema26;
        dea = dea * 8 / 10 + dif * 2 / 10;
        b.dif[i] = dif;
        b.dea[i] = dea;
        b.macd[i] = (dif - dea) * 2;
    }
    // Period 24, with bars 0 to 22 shown as 0.
    bareRsi(b.close, b.rsi, 24, 23);
    double k = 50;
    double d = 50;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            double highest = b.high[i];
            double lowest = b.low[i];
            // Together with the current bar this looks at up to 14 bars; near the start the window
            // is cut off at bar 0, so bar 5 looks at six.
            for (size_t w = i >= 13 ? i - 13 : 0; w < i; ++w) {
                highest = std::max(highest, b.high[w]);
                lowest = std::min(lowest, b.low[w]);
            }
            double rsv = 100 * (b.close[i] - lowest) / (highest - lowest);
            // When every price in the window is equal the division is 0 / 0, and a NaN let through
            // here would stay in k and d for all later bars.
            if (!std::isfinite(rsv))
                rsv = 0;
            // From the starting 50s, an rsv of 80 gives k = (80 + 100) / 3 = 60 and d = (60 + 100)
            // / 3, about 53.3; j is then about 73.3. d uses the new k, so the order matters.
            k = (rsv + 2 * k) / 3;
            d = (k + 2 * d) / 3;
        }
        // The smoothing runs from bar 1, but k is shown only from bar 13, d and j from bar 15.
        b.k[i] = i < 13 ? 0 : k;
        b.d[i] = i < 15 ? 0 : d;
        b.j[i] = i < 15 ? 0 : 3 * k - 2 * d;
    }
}

// Compares without tolerance. A NaN on either side counts as a difference, since NaN is unequal
// even to itself.
bool sameIndicators(const QList<KLineInfo>& bars, const BareBars& b)
{
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const KLineInfo& x = bars[i];
        const auto at = static_cast<size_t>(i);
        if (x.ma5 != b.ma5[at] || x.ma10 != b.ma10[at] || x.ma20 != b.ma20[at] || x.ma30 != b.ma30[at]
            || x.bollUpper != b.bollUpper[at] || x.bollMid != b.bollMid[at] || x.bollLower != b.bollLower[at]
            || x.dif != b.dif[at] || x.dea != b.dea[at] || x.macd != b.macd[at] || x.rsi != b.rsi[at] || x.k != b.k[at]
            || x.d != b.d[at] || x.j != b.j[at])
            return false;
    }
    return true;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0 and February as 11; the formula gives the days before the month,
    // such as 31 for April and 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 2020-01-01 era is 5, yoe 19, doy 306 and doe 7245, which gives day 18262.
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

// 14 digits of a local time in the fixed zone of the bench, in milliseconds; false when they are
// none. The date is counted out by arithmetic.
template <class Char>
bool digitsTime(const Char* text, qint64* ms)
{
    int v[14];
    // Takes no length: the caller must make sure that 14 characters can be read, as bareTime() and
    // cKLines() do. Whatever follows them is ignored.
    for (int i = 0; i < 14; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return false;
        v[i] = static_cast<int>(text[i] - Char('0'));
    }
    const int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    const int month = v[4] * 10 + v[5];
    const int day = v[6] * 10 + v[7];
    const int hour = v[8] * 10 + v[9];
    const int minute = v[10] * 10 + v[11];
    const int second = v[12] * 10 + v[13];
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes monthDays. February gets its 29th day through the leap
    // flag, and a second of 60 is refused.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] + (month == 2 && leap) || hour > 23
        || minute > 59 || second > 59)
        return false;
    *ms = (daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600
           + minute * 60 + second - kZoneSeconds)
          * 1000;
    // The result is written only on success. 20200101093000 gives (18262 * 86400 + 34200 - 28800)
    // * 1000 = 1577842200000.
    return true;
}

// A 14-digit local time as milliseconds, or -1.
qint64 bareTime(QStringView text)
{
    qint64 ms = -1;
    return text.size() >= 14 && digitsTime(text.utf16(), &ms) ? ms : -1;
}

// The field as a C string in `out`; false when it is too long for it.
bool cString(QStringView text, char (&out)[64])
{
    // Leaves room for the terminator, so at most 63 characters fit.
    if (text.size() >= qsizetype(sizeof out))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(text[i].unicode());
    out[text.size()] = '\0';
    return true;
}

double bareNumber(QStringView text)
{
    char field[64];
    char* end = nullptr;
    const double value = cString(text, field) ? std::strtod(field, &end) : 0.0;
    // The whole field must be a finite number: 12.5x, an empty field and inf all give 0. end stays
    // null when the field was too long to copy.
    return end != field && end != nullptr && *end == '\0' && std::isfinite(value) ? value : 0.0;
}

qint64 bareWhole(QStringView text)
{
    char field[64];
    char* end = nullptr;
    const qint64 value = cString(text, field) ? std::strtoll(field, &end, 10) : 0;
    // Decimal digits only: 5.5 stops at the point, so it gives 0 and not 5.
    return end != field && end != nullptr && *end == '\0' ? value : 0;
}

// Cuts `text` at `separator` into `fields` (at most `capacity`); the number of fields.
int cut(QStringView text, char16_t separator, QStringView* fields, int capacity)
{
    int count = 0;
    qsizetype from = 0;
    while (count < capacity) {
        const qsizetype at = text.indexOf(separator, from);
        // Empty fields count, and an empty text gives one empty field. Once the capacity is
        // reached the rest of the text is dropped.
        fields[count++] = text.sliced(from, (at < 0 ? text.size() : at) - from);
        if (at < 0)
            break;
        from = at + 1;
    }
    return count;
}

// The yardstick of the K-line parse: each record copied into a C string, cut at '|' in place, the
// prices read with strtod, the volume with strtoll and the date counted out by arithmetic. Only
// the output is Qt's: the same bars, the date kept as a QString.
QList<KLineInfo> cKLines(const QStringList& newestFirst)
{
    QList<KLineInfo> bars;
    bars.reserve(newestFirst.size());
    char line[256];
    // Walks the list backwards, so the bars come out oldest first.
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        const qsizetype size = it->size();
        if (size >= qsizetype(sizeof line))
            continue;
        const char16_t* in = QStringView(*it).utf16();
        for (qsizetype i = 0; i < size; ++i)
            line[i] = static_cast<char>(in[i]);
        line[size] = '\0';
        char* field[7];
        int count = 0;
        field[count++] = line;
        // Stops at the seventh field, which keeps everything after the sixth separator, further
        // separators included.
        for (char* p = line; *p != '\0' && count < 7; ++p) {
            if (*p == '|') {
                *p = '\0';
                field[count++] = p + 1;
            }
        }
        if (count < 7 || std::strlen(field[6]) < 14)
            continue;
        qint64 time = 0;
        if (!digitsTime(field[6], &time))
            continue;
        KLineInfo bar;
        bar.close = std::strtod(field[0], nullptr);
        bar.high = std::strtod(field[1], nullptr);
        bar.low = std::strtod(field[3], nullptr);
        bar.open = std::strtod(field[4], nullptr);
        bar.volume = std::strtoll(field[5], nullptr, 10);
        // The copy has one char per UTF-16 unit, so an offset in line is also valid in the record.
        // In the sample record of index 0 the date starts at 26.
        bar.date = QStringView(in + (field[6] - line), size - (field[6] - line)).toString();
        bar.time = time;
        bars.append(std::move(bar));
    }
    return bars;
}

MinuteChartParamInfo bareMinutes(const QString& text)
{
    MinuteChartParamInfo info;
    double previousClose = 0;
    bool first = true;
    // The last record sets from to one past the size, which ends the loop. An empty text gives a
    // single empty record, which the field count rejects.
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf(u'+', from);
        if (end < 0)
            end = text.size();
        QStringView f[6];
        const int count = cut(QStringView(text).sliced(from, end - from), u'|', f, 6);
        from = end + 1;
        if (count < 4)
            continue;
        MinuteInfo point;
        QStringView date;
        if (first) {
            // The first record normally holds previous close, average, price, volume and time.
            // With only four fields the previous close is absent: the rest move one place left and
            // the record's own price stands in for it, so 10.01|10.02|100 and a time give a
            // previous close of 10.02 and no change.
            const int shift = count == 4 ? -1 : 0;
            previousClose = bareNumber(f[count == 4 ? 1 : 0]);
            info.preClose = previousClose;
            point.averagePrice = bareNumber(f[1 + shift]);
            point.price = bareNumber(f[2 + shift]);
            point.volume = bareWhole(f[3 + shift]);
            date = f[4 + shift];
            // Cleared before the time is checked, so a first record with a bad time still sets the
            // previous close although it adds no point.
            first = false;
        } else {
            point.averagePrice = bareNumber(f[0]);
            point.price = bareNumber(f[1]);
            point.volume = bareWhole(f[2]);
            date = f[3];
        }
        const qint64 time = bareTime(date);
        if (time < 0)
            continue;
        point.date = date.toString();
        point.time = time;
        // Guards the division below. With a previous close of 10, a price of 10.05 gives a change
        // of 0.05 and 0.5 percent.
        if (previousClose != 0) {
            point.change = point.price - previousClose;
            if (point.change != 0)
                point.changePercent = Decimal::roundFixed(point.change / previousClose * 100, 2);
        }
        info.list.append(std::move(point));
    }
    return info;
}

bool sameBars(const QList<KLineInfo>& a, const QList<KLineInfo>& b)
{
    // Given both ends of both lists, std::equal also finds a difference in length, so a record
    // dropped by one side only fails the check.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const KLineInfo& x, const KLineInfo& y) {
        return x.time == y.time && x.date == y.date && x.close == y.close && x.high == y.high && x.low == y.low
               && x.open == y.open && x.volume == y.volume;
    });
}

bool samePoints(const MinuteChartParamInfo& a, const MinuteChartParamInfo& b)
{
    return a.preClose == b.preClose
           && std::equal(a.list.cbegin(), a.list.cend(), b.list.cbegin(), b.list.cend(), [](const MinuteInfo& x, const MinuteInfo& y) {
                  return x.time == y.time && x.date == y.date && x.price == y.price && x.volume == y.volume
                         && x.averagePrice == y.averagePrice && x.change == y.change && x.changePercent == y.changePercent;
              });
}

}  // namespace chart_bench
}  // namespace

static void BM_ChartCalculate(benchmark::State& state)
{
    // Both sides work in place, so they are compared here and not through pairIfSame(). Each timed
    // run overwrites the indicators of the run before; the prices it reads stay as they are.
    QList<KLineInfo> bars = chart_bench::makeBars(state.range(0));
    chart_bench::BareBars bare(bars);
    TZDataUtil::calculate(bars);
    chart_bench::bareCalculate(bare);
    if (!chart_bench::sameIndicators(bars, bare)) {
        state.SkipWithError("the yardstick's values differ");
        return;
    }
    chart_bench::pair(
        state,
        [&] {
            TZDataUtil::calculate(bars);
            // last() and back() need at least one bar, so a size of 0 must not be registered.
            return bars.last().j;
        },
        [&] {
            chart_bench::bareCalculate(bare);
            return bare.j.back();
        });
}
// UseManualTime() makes the time given to SetIterationTime() the reported one; without it the
// yardstick's share would be counted too.
BENCHMARK(BM_ChartCalculate)->Arg(5000)->Arg(100000)->UseManualTime();

static void BM_ChartMinuteRsi(benchmark::State& state)
{
    QList<MinuteInfo> points;
    std::vector<double> prices;
    for (const KLineInfo& bar : chart_bench::makeBars(state.range(0))) {
        MinuteInfo point;
        point.price = bar.close;
        points.append(point);
        prices.push_back(bar.close);
    }
    std::vector<double> rsi(prices.size());
    TZDataUtil::calcMinuteRSI(points);
    // Period 7 with the first value at index 7, the first point that has seven changes behind it.
    // The timed call below must use the same arguments.
    chart_bench::bareRsi(prices, rsi, 7, 7);
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].rsi != rsi[static_cast<size_t>(i)]) {
            state.SkipWithError("the yardstick's values differ");
            return;
        }
    }
    chart_bench::pair(
        state,
        [&] {
            TZDataUtil::calcMinuteRSI(points);
            return points.last().rsi;
        },
        [&] {
            chart_bench::bareRsi(prices, rsi, 7, 7);
            return rsi.back();
        });
}
BENCHMARK(BM_ChartMinuteRsi)->Arg(5000)->Arg(100000)->UseManualTime();

static void BM_ChartParseKLineRecords(benchmark::State& state)
{
    const QStringList records = chart_bench::makeKLineRecords(state.range(0));
    // Both parsers return a new list and leave the records alone, so one input serves the check
    // and all timed runs.
    chart_bench::pairIfSame(
        state, [&] { return TZDataUtil::parseKLineList(records, chart_bench::kZone); }, [&] { return chart_bench::cKLines(records); }, chart_bench::sameBars);
}
BENCHMARK(BM_ChartParseKLineRecords)->Arg(1000)->Arg(100000)->UseManualTime();

static void BM_ChartParseMinuteText(benchmark::State& state)
{
    // The text is built once, outside the timing.
    const QString text = chart_bench::makeMinuteText(state.range(0));
    chart_bench::pairIfSame(
        state, [&] { return TZDataUtil::parseMinuteStr(text, chart_bench::kZone); }, [&] { return chart_bench::bareMinutes(text); }, chart_bench::samePoints);
}
BENCHMARK(BM_ChartParseMinuteText)->Arg(5000)->Arg(100000)->UseManualTime();
