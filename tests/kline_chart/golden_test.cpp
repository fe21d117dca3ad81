// Parsers and indicators against golden folders: golden/<kind>/<case>/ holds the input and the
// expected output, computed independently of this code. Times are read at UTC+8.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "chart_test_support.h"
#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace golden_test {


// The folder names under the kind, in name order, read before the tests run. Each name becomes one
// test's parameter, so a new case needs only a new folder and no code. A missing folder gives an
// empty list and so no case of that kind.
std::vector<std::string> cases(const char* kind)
{
    const QDir dir(QStringLiteral(CHART_GOLDEN_DIR "/") + QLatin1String(kind));
    std::vector<std::string> names;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// The three parts go in through one arg call, which fills all the places in a single pass. With
// chained calls, a percent sign and digit inside a case name would itself be replaced.
QString caseFile(const char* kind, const std::string& name, const char* file)
{
    return QStringLiteral(CHART_GOLDEN_DIR "/%1/%2/%3")
        .arg(QLatin1String(kind), QString::fromStdString(name), QLatin1String(file));
}

// ADD_FAILURE marks the test as failed but lets it run on, and unlike the ASSERT macros it may
// stand in a function that returns a value. The caller gets empty data, so the test stays failed
// even where an empty result then equals an empty expectation.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

// Rows of a CSV file with a header line, each row by column name.
std::vector<QHash<QString, double>> readCsv(const QString& path)
{
    // Without the trim, the newline at the end of the file would make one more row, all zeros. An
    // empty file still splits into one empty line, which is taken as the header and leaves no
    // rows.
    const QList<QByteArray> lines = readFile(path).trimmed().split('\n');
    const QStringList header = QString::fromLatin1(lines.value(0)).split(QLatin1Char(','));
    std::vector<QHash<QString, double>> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = QString::fromLatin1(lines.at(i)).split(QLatin1Char(','));
        QHash<QString, double> row;
        // The header decides which columns exist: a short line is filled up with 0, a cell that is
        // no number reads as 0, and cells beyond the header are dropped.
        for (qsizetype c = 0; c < header.size(); ++c)
            row.insert(header.at(c), cells.value(c).toDouble());
        rows.push_back(row);
    }
    return rows;
}

// Text that does not parse as a JSON object gives an empty object without a failure here; the size
// comparisons in the tests then have to catch it.
QJsonObject readJson(const QString& path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}

void expectNear(double actual, double expected, const std::string& what)
{
    // The tolerance is relative above 1 and absolute below it: an expected 25000 allows 0.000025
    // either way, an expected 0.02 allows 0.000000001. The floor of 1 keeps an expected 0 from
    // demanding exact equality.
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

std::string at(qsizetype i, const char* field)
{
    return "record " + std::to_string(i) + " " + field;
}

// The folder name becomes the last part of the test's name. GoogleTest accepts only letters,
// digits and underscores there, so folders must be named accordingly.
std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

// One empty fixture for each kind of folder: a suite is instantiated by its fixture, so separate
// types keep each test body on its own list of cases.
class KLineParseGolden : public ::testing::TestWithParam<std::string> {};
class MinuteParseGolden : public ::testing::TestWithParam<std::string> {};
class IndicatorGolden : public ::testing::TestWithParam<std::string> {};
class MinuteRsiGolden : public ::testing::TestWithParam<std::string> {};

}  // namespace golden_test
}  // namespace

using golden_test::IndicatorGolden;
using golden_test::KLineParseGolden;
using golden_test::MinuteParseGolden;
using golden_test::MinuteRsiGolden;
using golden_test::caseName;

TEST_P(KLineParseGolden, MatchesExpected)
{
    // Empty lines are dropped, so a newline at the end of the file does not reach the parser as a
    // record.
    const QStringList newestFirst =
        QString::fromUtf8(golden_test::readFile(golden_test::caseFile("kline_parse", GetParam(), "input.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QJsonArray expected = golden_test::readJson(golden_test::caseFile("kline_parse", GetParam(), "expected.json")).value(QLatin1String("bars")).toArray();

    const QList<KLineInfo> bars = TZDataUtil::parseKLineList(newestFirst, kHongKongZone);

    // Bars and expected records are paired by position, so the order of the parsed list is checked
    // too. Different lengths end the test here, before records without a partner are compared.
    ASSERT_EQ(bars.size(), expected.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QJsonObject e = expected.at(i).toObject();
        // toInteger reads 64-bit whole numbers; a missing key or a fraction reads as 0.
        EXPECT_EQ(bars[i].time, e.value(QLatin1String("time")).toInteger()) << golden_test::at(i, "time");
        EXPECT_EQ(bars[i].date, e.value(QLatin1String("date")).toString()) << golden_test::at(i, "date");
        golden_test::expectNear(bars[i].close, e.value(QLatin1String("close")).toDouble(), golden_test::at(i, "close"));
        golden_test::expectNear(bars[i].high, e.value(QLatin1String("high")).toDouble(), golden_test::at(i, "high"));
        golden_test::expectNear(bars[i].low, e.value(QLatin1String("low")).toDouble(), golden_test::at(i, "low"));
        golden_test::expectNear(bars[i].open, e.value(QLatin1String("open")).toDouble(), golden_test::at(i, "open"));
        EXPECT_EQ(bars[i].volume, e.value(QLatin1String("volume")).toInteger()) << golden_test::at(i, "volume");
    }
}
INSTANTIATE_TEST_SUITE_P(Golden, KLineParseGolden, ::testing::ValuesIn(golden_test::cases("kline_parse")), caseName);

TEST_P(MinuteParseGolden, MatchesExpected)
{
    // Here the parser takes the whole text as one string and not a list of lines, so only the
    // outer white space is removed.
    const QString text = QString::fromUtf8(golden_test::readFile(golden_test::caseFile("minute_parse", GetParam(), "input.txt"))).trimmed();
    const QJsonObject expected = golden_test::readJson(golden_test::caseFile("minute_parse", GetParam(), "expected.json"));
    const QJsonArray points = expected.value(QLatin1String("points")).toArray();

    const MinuteChartParamInfo info = TZDataUtil::parseMinuteStr(text, kHongKongZone);

    const QJsonValue preClose = expected.value(QLatin1String("preClose"));
    // A JSON null stands for a text without a previous close. The key must be present even then: a
    // missing key is undefined, not null, and would demand a value.
    ASSERT_EQ(info.preClose.has_value(), !preClose.isNull());
    if (info.preClose)
        golden_test::expectNear(*info.preClose, preClose.toDouble(), "preClose");
    ASSERT_EQ(info.list.size(), points.size());
    for (qsizetype i = 0; i < info.list.size(); ++i) {
        const MinuteInfo& p = info.list[i];
        const QJsonObject e = points.at(i).toObject();
        EXPECT_EQ(p.time, e.value(QLatin1String("time")).toInteger()) << golden_test::at(i, "time");
        EXPECT_EQ(p.date, e.value(QLatin1String("date")).toString()) << golden_test::at(i, "date");
        golden_test::expectNear(p.price, e.value(QLatin1String("price")).toDouble(), golden_test::at(i, "price"));
        EXPECT_EQ(p.volume, e.value(QLatin1String("volume")).toInteger()) << golden_test::at(i, "volume");
        golden_test::expectNear(p.averagePrice, e.value(QLatin1String("averagePrice")).toDouble(), golden_test::at(i, "averagePrice"));
        golden_test::expectNear(p.change, e.value(QLatin1String("change")).toDouble(), golden_test::at(i, "change"));
        // Rounded to 2 decimals: exact after the rounding.
        EXPECT_EQ(p.changePercent, e.value(QLatin1String("changePercent")).toDouble()) << golden_test::at(i, "changePercent");
        // The parse leaves rsi at 0; calcMinuteRSI fills it in and has its own golden cases below.
        EXPECT_EQ(p.rsi, 0.0) << golden_test::at(i, "rsi");
    }
    // The page sets these after the parse.
    EXPECT_EQ(info.tradingTime, QString());
    EXPECT_EQ(info.total, 0);
    EXPECT_EQ(info.decimals, 2);
    EXPECT_FALSE(info.map.has_value());
}
INSTANTIATE_TEST_SUITE_P(Golden, MinuteParseGolden, ::testing::ValuesIn(golden_test::cases("minute_parse")), caseName);

TEST_P(IndicatorGolden, MatchesExpected)
{
    const auto input = golden_test::readCsv(golden_test::caseFile("indicators", GetParam(), "input.csv"));
    const auto expected = golden_test::readCsv(golden_test::caseFile("indicators", GetParam(), "expected.csv"));
    ASSERT_EQ(input.size(), expected.size());
    QList<KLineInfo> bars;
    for (const auto& row : input) {
        // Only close, high and low are set, so the expected indicators must follow from these
        // three alone; all other fields keep their defaults.
        KLineInfo bar;
        bar.close = row.value(QStringLiteral("close"));
        bar.high = row.value(QStringLiteral("high"));
        bar.low = row.value(QStringLiteral("low"));
        bars.append(bar);
    }

    // Fills the indicator fields of the bars in place, which is why the list is built in full
    // first.
    TZDataUtil::calculate(bars);

    for (qsizetype i = 0; i < bars.size(); ++i) {
        const KLineInfo& b = bars[i];
        const auto& e = expected[i];
        // Each name is both the column looked up in expected.csv and the label in a failure
        // message. A column missing there reads as 0, which also matches bars too early for an
        // average, such as ma5 on the first four.
        const std::pair<const char*, double> fields[] = {
            {"ma5", b.ma5}, {"ma10", b.ma10}, {"ma20", b.ma20}, {"ma30", b.ma30},
            {"bollUpper", b.bollUpper}, {"bollMid", b.bollMid}, {"bollLower", b.bollLower},
            {"dif", b.dif}, {"dea", b.dea}, {"macd", b.macd}, {"rsi", b.rsi},
            {"k", b.k}, {"d", b.d}, {"j", b.j}};
        for (const auto& [name, value] : fields)
            golden_test::expectNear(value, e.value(QLatin1String(name)), golden_test::at(i, name));
    }
}
INSTANTIATE_TEST_SUITE_P(Golden, IndicatorGolden, ::testing::ValuesIn(golden_test::cases("indicators")), caseName);

TEST_P(MinuteRsiGolden, MatchesExpected)
{
    const auto input = golden_test::readCsv(golden_test::caseFile("minute_rsi", GetParam(), "input.csv"));
    const auto expected = golden_test::readCsv(golden_test::caseFile("minute_rsi", GetParam(), "expected.csv"));
    ASSERT_EQ(input.size(), expected.size());
    QList<MinuteInfo> points;
    for (const auto& row : input) {
        MinuteInfo point;
        point.price = row.value(QStringLiteral("price"));
        points.append(point);
    }

    // Writes rsi into the same points, worked out from the price, the only field set above.
    TZDataUtil::calcMinuteRSI(points);

    for (qsizetype i = 0; i < points.size(); ++i)
        golden_test::expectNear(points[i].rsi, expected[i].value(QStringLiteral("rsi")), golden_test::at(i, "rsi"));
}
INSTANTIATE_TEST_SUITE_P(Golden, MinuteRsiGolden, ::testing::ValuesIn(golden_test::cases("minute_rsi")), caseName);
