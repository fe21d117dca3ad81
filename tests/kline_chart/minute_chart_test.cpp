// The minute chart's maths: the price range, the slot geometry, the cross-line selection, the
// session labels and the texts of the three panes.
#include <gtest/gtest.h>

#include <limits>

#include "chart_test_support.h"
#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_chart_texts.h"
#include "minute_day.h"
#include "utils/translation/translator.h"

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const MinuteLegendItem& item, std::ostream* out)
{
    *out << std::hex << item.colour << std::dec << ' ' << '"' << item.text.toStdString() << '"';
}

namespace {
namespace minute_chart_test {

const QString kMainland = QStringLiteral("09:30-11:30|13:00-15:00");
const QString kUnitedStates = QStringLiteral("21:30-23:59|00:00-04:00");

class MinuteTexts : public ::testing::Test {
protected:
    void SetUp() override { Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN")); }
    void TearDown() override { Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN")); }
};

}  // namespace minute_chart_test
}  // namespace

using minute_chart_test::MinuteTexts;

TEST(MinuteRange, IsSymmetricAboutThePreviousCloseAndPadded)
{
    struct Case {
        const char* name;
        QList<std::pair<double, double>> priceAndAverage;
        double maxValue;
        double minValue;
        double maxPercent;
    };
    const Case cases[] = {
        // dev = 0.3, pad = 2 * 0.3 * 0.08 = 0.048.
        {"spread", {{10.1, 10.0}, {10.3, 10.2}, {9.9, 10.1}}, 10.348, 9.652, 3},
        // One flat point: first widened to 9.9 .. 10.1, then dev 0.1 and pad 0.016.
        {"flat", {{10, 10}}, 10.116, 9.884, 1},
        // Only a fall: the range still reaches as far above the close as below it.
        {"fall", {{9.5, 9.8}, {9.6, 9.7}}, 10.58, 9.42, 5},
        // An average of 0 (none from the server) counts like any price.
        {"no average", {{10.2, 0}}, 21.6, -1.6, 100},
    };
    for (const Case& c : cases) {
        QList<MinuteInfo> points;
        for (const auto& [price, average] : c.priceAndAverage)
            points.append(minutePoint(kHongKongZone, QTime(9, 31), price, average, 500));
        const MinuteChartRange range = MinuteChartGeometry::range(minuteBundle(kHongKongSessions, points, 10.0), 0.08);
        ASSERT_TRUE(range.price) << c.name;
        EXPECT_NEAR(range.price->maxValue, c.maxValue, 1e-9) << c.name;
        EXPECT_NEAR(range.price->minValue, c.minValue, 1e-9) << c.name;
        EXPECT_NEAR(range.price->maxPercent, c.maxPercent, 1e-9) << c.name;
        EXPECT_EQ(range.maxVol, 500) << c.name;
        // The previous close stands in the middle of the plot, where "0.00%" is written.
        EXPECT_NEAR(MinuteChartGeometry::valueToY(10.0, 300, *range.price), 150, 1e-9) << c.name;
    }
}

TEST(MinuteRange, PaddingFollowsTheScreensRatio)
{
    const QList<MinuteInfo> points{minutePoint(kHongKongZone, QTime(9, 31), 10.3, 10.1)};
    const MinuteChartRange trade = MinuteChartGeometry::range(minuteBundle(kHongKongSessions, points), 0.13);
    ASSERT_TRUE(trade.price);
    EXPECT_NEAR(trade.price->maxValue, 10.378, 1e-9);  // 10 + 0.3 + 2 * 0.3 * 0.13
    EXPECT_NEAR(trade.price->minValue, 9.622, 1e-9);
}

// A previous close of 0 or none used to be divided by: the price pane has no range then, while
// the volume pane still has its top.
TEST(MinuteRange, NoPreviousCloseOrNoPointsGiveNoPriceRange)
{
    const QList<MinuteInfo> points{minutePoint(kHongKongZone, QTime(9, 31), 10.3, 10.1, 800)};
    for (const std::optional<double> preClose :
         {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(std::numeric_limits<double>::quiet_NaN())}) {
        const MinuteChartRange range = MinuteChartGeometry::range(minuteBundle(kHongKongSessions, points, preClose), 0.08);
        EXPECT_FALSE(range.price);
        EXPECT_EQ(range.maxVol, 800);
    }
    const MinuteChartRange empty = MinuteChartGeometry::range(minuteBundle(kHongKongSessions, {}), 0.08);
    EXPECT_FALSE(empty.price);
    EXPECT_EQ(empty.maxVol, 100);
}

TEST(MinuteRange, AllVolumesZeroGiveATopOf100)
{
    const QList<MinuteInfo> points{minutePoint(kHongKongZone, QTime(9, 31), 10.3, 10.1, 0),
                                   minutePoint(kHongKongZone, QTime(9, 32), 10.2, 10.1, 0)};
    EXPECT_EQ(MinuteChartGeometry::range(minuteBundle(kHongKongSessions, points), 0.08).maxVol, 100);
}

TEST(MinuteGeometry, PanesSlotsAndDashes)
{
    const MinutePaneRects rects = MinuteChartGeometry::paneRects(QSizeF(800, 600), 120, 150);
    EXPECT_EQ(rects.price, QRectF(0, 0, 800, 330));
    EXPECT_EQ(rects.volume, QRectF(0, 330, 800, 120));
    EXPECT_EQ(rects.rsi, QRectF(0, 450, 800, 150));
    // A low chart: the lower panes give way, in proportion, and the price pane keeps its least.
    const MinutePaneRects low = MinuteChartGeometry::paneRects(QSizeF(800, 200), 120, 150);
    EXPECT_EQ(low.price, QRectF(0, 0, 800, 100));
    EXPECT_DOUBLE_EQ(low.volume.height() / low.rsi.height(), 120.0 / 150);
    EXPECT_DOUBLE_EQ(low.rsi.bottom(), 200);

    // 332 slots of the Hong Kong day over a 664 px plot: 2 px each.
    const MinuteChartParamInfo day = minuteBundle(kHongKongSessions, {});
    EXPECT_EQ(day.total, 332);
    EXPECT_EQ(MinuteChartGeometry::plotWidth(794), 664);
    const double sw = MinuteChartGeometry::slotWidth(794, day.total);
    EXPECT_EQ(sw, 2);
    const std::pair<QTime, std::optional<int>> slots[] = {
        {QTime(9, 30), 0}, {QTime(12, 0), 150}, {QTime(13, 0), 151}, {QTime(16, 0), 331},
        {QTime(12, 30), std::nullopt}, {QTime(9, 29), std::nullopt}};
    for (const auto& [clock, slot] : slots)
        EXPECT_EQ(MinuteChartGeometry::slotOf(minutePoint(kHongKongZone, clock, 10), *day.map, kHongKongZone), slot) << clock.toString().toStdString();
    EXPECT_EQ(MinuteChartGeometry::slotLeft(151, sw), 372);
    EXPECT_EQ(MinuteChartGeometry::slotCentre(151, sw), 373);

    EXPECT_EQ(MinuteChartGeometry::dashOffsets(40), (QList<double>{0, 10, 20}));
    EXPECT_EQ(MinuteChartGeometry::dashOffsets(41), (QList<double>{0, 10, 20, 30}));
    EXPECT_TRUE(MinuteChartGeometry::dashOffsets(10).isEmpty());
}

TEST(MinuteGeometry, CrossLineSelection)
{
    // 2 px slots (pane 794 wide). Points at slots 0, 1, 2, 5 and 151; none at 3, 4 or 6 .. 150.
    const QList<MinuteInfo> points{
        minutePoint(kHongKongZone, QTime(9, 30), 10), minutePoint(kHongKongZone, QTime(9, 31), 10), minutePoint(kHongKongZone, QTime(9, 32), 10),
        minutePoint(kHongKongZone, QTime(9, 35), 10), minutePoint(kHongKongZone, QTime(13, 0), 10)};
    const MinuteChartParamInfo day = minuteBundle(kHongKongSessions, points);
    const std::pair<double, qsizetype> cases[] = {
        {-40, 0},    // left of the pane: raised to 0
        {0, 0},
        {71, 0},     // under slot 0, target slot -1
        {73, 0},     // target slot 0 holds the first point
        {74.5, 1},   // under slot 2: one slot to the left
        {76, 2},
        {80, 2},     // target slot 4 has no point: the nearest earlier one
        {82, 3},
        {300, 3},    // the lunch break's slots lie far right of 09:35, but no point is in them
        {373, 3},    // under slot 151 (13:00), target 150 (12:00): still the 09:35 point
        {374, 4},    // under slot 152, target 151: the 13:00 point
        {380, 4},    // target 154: 13:00 is the last point at or before it
        {5000, 4},   // right of the plot: held at its right edge
    };
    for (const auto& [hoverX, index] : cases)
        EXPECT_EQ(MinuteChartGeometry::selectIndex(day, 794, hoverX, kHongKongZone), index) << hoverX;

    // No point at or before the target: the first point, right of the pointer.
    const MinuteChartParamInfo late = minuteBundle(kHongKongSessions, {minutePoint(kHongKongZone, QTime(9, 35), 10),
                                                               minutePoint(kHongKongZone, QTime(9, 36), 10)});
    EXPECT_EQ(MinuteChartGeometry::selectIndex(late, 794, 74.5, kHongKongZone), 0);
    EXPECT_EQ(MinuteChartGeometry::selectIndex(minuteBundle(kHongKongSessions, {}), 794, 100, kHongKongZone), std::nullopt);
}

// Across midnight the minutes of day start again from 0: the nearest earlier point is found by
// slot, so a quiet minute after midnight selects 23:59, not the first point of the day.
TEST(MinuteGeometry, CrossLineSelectionAcrossMidnight)
{
    const MinuteChartParamInfo night = minuteBundle(
        minute_chart_test::kUnitedStates, {minutePoint(kHongKongZone, QTime(23, 58), 10), minutePoint(kHongKongZone, QTime(23, 59), 10),
                        minutePoint(kHongKongZone, QTime(0, 1), 10, 0, 0, 1), minutePoint(kHongKongZone, QTime(0, 2), 10, 0, 0, 1)});
    ASSERT_EQ(night.total, 391);
    // 391 slots over a 782 px plot; slot 151 (00:01) lies under x = 372 .. 374.
    EXPECT_EQ(MinuteChartGeometry::selectIndex(night, 912, 371, kHongKongZone), 1);  // target 150, 00:00: no trade
    EXPECT_EQ(MinuteChartGeometry::selectIndex(night, 912, 375, kHongKongZone), 2);  // target 151, 00:01
    EXPECT_EQ(MinuteChartGeometry::selectIndex(night, 912, 377, kHongKongZone), 3);
}

TEST(MinuteGeometry, SessionLabelsOfTheThreeMarkets)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {kHongKongSessions, QStringLiteral("09:30"), QStringLiteral("16:00")},
        {minute_chart_test::kMainland, QStringLiteral("09:30"), QStringLiteral("15:00")},
        {minute_chart_test::kUnitedStates, QStringLiteral("21:30"), QStringLiteral("04:00")},
        {QStringLiteral("09:30-16:00"), QStringLiteral("09:30"), QStringLiteral("16:00")},
        {QString(), QString(), QString()},
    };
    for (const auto& [text, first, last] : cases)
        EXPECT_EQ(MinuteChartGeometry::sessionLabels(text), std::make_pair(first, last)) << text.toStdString();
}

TEST_F(MinuteTexts, VolumeAndAmountUseTheirOwnInclusiveLimits)
{
    const std::pair<qint64, const char*> volumes[] = {
        {0, "0"}, {99999, "99,999"}, {100000, "10.00万"}, {123456, "12.35万"},
        {99999999, "10000.00万"}, {100000000, "1.00亿"}, {150000000, "1.50亿"}};
    for (const auto& [volume, text] : volumes)
        EXPECT_EQ(MinuteChartTexts::volumeText(volume), QString::fromUtf8(text)) << volume;
    const std::pair<double, const char*> amounts[] = {
        {0, "0.00"}, {1234.5, "1,234.50"}, {99999.994, "99,999.99"}, {100000, "10.00万"},
        {123456.7, "12.35万"}, {100000000, "1.00亿"}, {2.5e9, "25.00亿"}};
    for (const auto& [amount, text] : amounts)
        EXPECT_EQ(MinuteChartTexts::amountText(amount), QString::fromUtf8(text)) << amount;
    // The volume axis keeps the shared formatter, whose limit is exclusive and has no decimals.
    EXPECT_EQ(MinuteChartTexts::volumeAxis(100000), (QStringList{QStringLiteral("100,000"), QStringLiteral("0")}));
    EXPECT_EQ(MinuteChartTexts::volumeAxis(123456).constFirst(), QStringLiteral("12.35万"));
}

TEST_F(MinuteTexts, TopLinesOfThePanes)
{
    MinuteInfo point = minutePoint(kHongKongZone, QTime(9, 31), 10.126, 2.345, 40000);
    point.change = 0.126;
    point.changePercent = 1.26;
    point.rsi = 55.556;
    EXPECT_EQ(MinuteChartTexts::dateText(point.time, kHongKongZone), QStringLiteral("[2024/01/05 09:31]"));
    using Item = MinuteLegendItem;
    EXPECT_EQ(MinuteChartTexts::priceItems(point, 2, true),
              (QList<Item>{{0xFFB6D1FF, QStringLiteral("价格：10.13")},
                           {0xFFFFB535, QStringLiteral("均价：2.35")},  // 2.345 is stored a hair below the half
                           {0xFFD257FF, QStringLiteral("涨跌:0.13")},
                           {0xFFFF67B3, QStringLiteral("涨跌幅：1.26%")}}));
    EXPECT_EQ(MinuteChartTexts::priceItems(point, 3, false).size(), 2);
    EXPECT_EQ(MinuteChartTexts::volumeItems(point),
              (QList<Item>{{0xFFFB5B51, QStringLiteral("成交量：40,000")},
                           {0xFF00BD9A, QStringLiteral("成交额：93,800.00")}}));
    EXPECT_EQ(MinuteChartTexts::rsiLine(point, kHongKongZone), QStringLiteral("[2024/01/05 09:31]  RSI(7)：55.56  "));

    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    EXPECT_EQ(MinuteChartTexts::volumeItems(point).constFirst().text, QStringLiteral("Volume：40,000"));
    EXPECT_EQ(MinuteChartTexts::priceItems(point, 2, true).at(2).text, QStringLiteral("Chg:0.13"));
}

TEST(MinuteTextsAxes, PriceAndPercentAxes)
{
    EXPECT_EQ(MinuteChartTexts::priceAxis({10.348, 9.652, 3}, 2),
              (QStringList{QStringLiteral("10.35"), QStringLiteral("10.00"), QStringLiteral("9.65")}));
    EXPECT_EQ(MinuteChartTexts::percentAxis(3),
              (QStringList{QStringLiteral("+3.00%"), QStringLiteral("0.00%"), QStringLiteral("-3.00%")}));

    // The shown point: the selected one while hovering, else the last one.
    const QList<MinuteInfo> points{minutePoint(kHongKongZone, QTime(9, 31), 1), minutePoint(kHongKongZone, QTime(9, 32), 2)};
    EXPECT_EQ(MinuteChartTexts::shownPoint(points, points.at(0), true)->price, 1);
    EXPECT_EQ(MinuteChartTexts::shownPoint(points, points.at(0), false)->price, 2);
    EXPECT_EQ(MinuteChartTexts::shownPoint(points, std::nullopt, true)->price, 2);
    EXPECT_FALSE(MinuteChartTexts::shownPoint({}, std::nullopt, false));
}
