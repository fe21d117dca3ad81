// What the K-line panes draw, read back from a recording paint device: texts with their places
// and colours, the lines of the averages and indicators, candles, cross lines and tags, checked
// against small cases worked out by hand.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPainter>

#include "chart_test_support.h"
#include "k_line_series.h"
#include "kline_chart/k_line_chart_frame.h"
#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"
#include "kline_chart/tz_k_line_chart_state.h"
#include "kline_chart/tz_k_line_index_painter.h"
#include "kline_chart/tz_k_line_painter.h"
#include "kline_chart/tz_k_line_vol_painter.h"
#include "paint_recorder.h"

namespace {
namespace k_line_pane_records_test {

const QColor kUp = QColor::fromRgba(TZChartConfig::upColor);
const QColor kDown = QColor::fromRgba(TZChartConfig::dnColor);
const QColor kLine1 = QColor::fromRgba(TZChartConfig::kValue1Color);
const QColor kLine2 = QColor::fromRgba(TZChartConfig::kValue2Color);
const QColor kLine3 = QColor::fromRgba(TZChartConfig::kValue3Color);
const QColor kTagFill = QColor::fromRgba(TZChartConfig::timePriceMarkColor);
const QColor kTagText = QColor::fromRgba(TZChartConfig::timePriceTextColor);

// Three bars worked out by hand. In a candle pane 300 x 360 with a padding of 0.1 the range is
// 9 .. 12 padded to 8.7 .. 12.3, so y(v) = 100 x (12.3 - v); the plot is 230 wide and the slot
// centres are x = 15, 25 and 35.
QList<KLineInfo> handBars()
{
    QList<KLineInfo> bars(3);
    const auto set = [&](int i, double open, double close, double high, double low, qint64 volume) {
        bars[i].open = open;
        bars[i].close = close;
        bars[i].high = high;
        bars[i].low = low;
        bars[i].volume = volume;
    };
    set(0, 10, 11, 12, 9, 100000);
    set(1, 11, 10, 11.5, 9.5, 250000);
    set(2, 10, 10.5, 11, 10, 50000);
    const double ma[3][4] = {{10.5, 0, 0, 0}, {10.6, 10.4, 10.3, 10.1}, {10.7, 10.5, 10.3, 10.2}};
    const double kdj[3][3] = {{20, 30, 0}, {50, 40, 70}, {80, 50, 140}};
    const double macd[3][3] = {{0.5, 0.3, 0.2}, {-0.2, 0.1, 0.15}, {0, -0.1, 0.05}};
    const double boll[3][3] = {{10.5, 11.5, 9.8}, {10.6, 11.6, 9.9}, {10.7, 11.7, 10}};
    const double rsi[3] = {0, 40, 60};
    // Bars are stamped on the broker's clock, whatever the computer's zone.
    const QTimeZone& zone = TZDataUtil::marketZone();
    const QDateTime times[3] = {QDateTime(QDate(2024, 3, 5), QTime(9, 30), zone),
                                QDateTime(QDate(2024, 3, 6), QTime(10, 0), zone),
                                QDateTime(QDate(2024, 3, 7), QTime(15, 45), zone)};
    for (int i = 0; i < 3; ++i) {
        KLineInfo& bar = bars[i];
        bar.ma5 = ma[i][0];
        bar.ma10 = ma[i][1];
        bar.ma20 = ma[i][2];
        bar.ma30 = ma[i][3];
        bar.k = kdj[i][0];
        bar.d = kdj[i][1];
        bar.j = kdj[i][2];
        bar.macd = macd[i][0];
        bar.dif = macd[i][1];
        bar.dea = macd[i][2];
        bar.bollMid = boll[i][0];
        bar.bollUpper = boll[i][1];
        bar.bollLower = boll[i][2];
        bar.rsi = rsi[i];
        bar.time = times[i].toMSecsSinceEpoch();
    }
    return bars;
}

KLinePaneInput paneInputOf(const QList<KLineInfo>& bars, std::optional<double> hoverX = std::nullopt)
{
    KLinePaneInput input;
    input.data = &bars;
    input.colors = kDarkChartColors;
    input.isHover = hoverX.has_value();
    input.hoverX = hoverX.value_or(0);
    return input;
}

template<typename Painter>
void record(PaintRecorder& recorder, const Painter& pane)
{
    QPainter painter(&recorder);
    pane.paint(painter);
}

double width14(const QString& text)
{
    return KLinePaintKit::textWidth(KLinePaintKit::font(14), text);
}

double height(int pixelSize)
{
    return KLinePaintKit::textHeight(KLinePaintKit::font(pixelSize));
}

// A text drawn with this string, top-left corner, colour and size.
void expectText(const PaintRecorder& recorder, const QString& text, QPointF topLeft, const QColor& color,
                int pixelSize)
{
    const QList<PaintRecorder::Text> found = recorder.textsOf(text);
    ASSERT_EQ(found.size(), 1) << "text " << text.toStdString();
    EXPECT_NEAR(found[0].topLeft.x(), topLeft.x(), 0.01) << text.toStdString();
    EXPECT_NEAR(found[0].topLeft.y(), topLeft.y(), 0.01) << text.toStdString();
    EXPECT_EQ(found[0].color, color) << text.toStdString();
    EXPECT_EQ(found[0].pixelSize, pixelSize) << text.toStdString();
}

// The averages' top line as the recorder joins it: the figures whose glyphs end before the
// plot's right edge (x = 240 in a 300 px pane), in a row from x = 15.
QString shownAverages(const QStringList& items)
{
    QString shown;
    double x = 15;
    for (const QString& item : items) {
        if (x + KLinePaintKit::textWidth(KLinePaintKit::font(12), item.trimmed()) > 240)
            break;
        shown += item;
        x += KLinePaintKit::textWidth(KLinePaintKit::font(12), item);
    }
    return shown;
}

// The one stroked path in `color` runs through `points` (within a pixel: points lie on pixel
// centres).
void expectLine(const PaintRecorder& recorder, const QColor& color, const QList<QPointF>& points, const char* what)
{
    const QList<PaintRecorder::Path> paths = recorder.pathsIn(color);
    ASSERT_EQ(paths.size(), 1) << what;
    ASSERT_EQ(paths[0].polygons.size(), 1) << what;
    const QPolygonF& drawn = paths[0].polygons[0];
    ASSERT_EQ(drawn.size(), points.size()) << what;
    for (qsizetype i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(drawn[i].x(), points[i].x(), 1) << what << " point " << i;
        EXPECT_NEAR(drawn[i].y(), points[i].y(), 1) << what << " point " << i;
    }
}

bool anyFillContains(const PaintRecorder& recorder, const QColor& color, QPointF point)
{
    const QList<QRectF> rects = recorder.fillsIn(color);
    return std::any_of(rects.begin(), rects.end(), [&](const QRectF& rect) { return rect.contains(point); });
}

// A line (a thin fill) in `color` that runs through x and lies within a pixel of y.
bool anyRowAt(const PaintRecorder& recorder, const QColor& color, double x, double y)
{
    const QList<QRectF> rects = recorder.fillsIn(color);
    return std::any_of(rects.begin(), rects.end(), [&](const QRectF& rect) {
        return rect.left() <= x && x <= rect.right() && rect.height() <= 1.01 && std::abs(rect.center().y() - y) <= 1;
    });
}

}  // namespace k_line_pane_records_test
}  // namespace

TEST(KLinePaneRecords, CandlePaneTextsLinesAndCandles)
{
    const QList<KLineInfo> bars = k_line_pane_records_test::handBars();
    const QSizeF size(300, 360);
    PaintRecorder recorder(size.toSize());
    k_line_pane_records_test::record(recorder, TZKLinePainter(k_line_pane_records_test::paneInputOf(bars), 2, 0.1, size));

    // The price axis at x = 230 + 15: top, middle and bottom of the padded range.
    const QColor& text = kDarkChartColors.text;
    k_line_pane_records_test::expectText(recorder, "12.30", {245, 5}, text, 14);
    k_line_pane_records_test::expectText(recorder, "10.50", {245, 172}, text, 14);
    k_line_pane_records_test::expectText(recorder, "8.70", {245, 340}, text, 14);
    // Not hovered: the averages of the last bar.
    k_line_pane_records_test::expectText(recorder, k_line_pane_records_test::shownAverages({"MA5：10.70  ", "MA10：10.50  ", "MA30：10.20  "}), {15, 5}, text, 12);
    EXPECT_EQ(recorder.texts.size(), 4);

    // MA5, MA10 and MA30 (no MA20); an average of 0 is left out.
    k_line_pane_records_test::expectLine(recorder, k_line_pane_records_test::kLine1, {{15.5, 180.5}, {25.5, 170.5}, {35.5, 160.5}}, "MA5");
    k_line_pane_records_test::expectLine(recorder, k_line_pane_records_test::kLine2, {{25.5, 190.5}, {35.5, 180.5}}, "MA10");
    k_line_pane_records_test::expectLine(recorder, k_line_pane_records_test::kLine3, {{25.5, 220.5}, {35.5, 210.5}}, "MA30");
    EXPECT_EQ(recorder.paths.size(), 3);

    // Bodies 9 px wide from the upper of open and close to the lower + 1, wicks 2 px in the middle.
    const QList<QRectF> up = recorder.fillsIn(k_line_pane_records_test::kUp);
    const QList<QRectF> down = recorder.fillsIn(k_line_pane_records_test::kDown);
    EXPECT_EQ(up, (QList<QRectF>{QRectF(11, 130, 9, 101), QRectF(14, 30, 2, 301), QRectF(31, 180, 9, 51),
                                 QRectF(34, 130, 2, 101)}));
    EXPECT_EQ(down, (QList<QRectF>{QRectF(21, 130, 9, 101), QRectF(24, 80, 2, 201)}));
    EXPECT_FALSE(recorder.fillsIn(kDarkChartColors.border).isEmpty());
    EXPECT_TRUE(recorder.fillsIn(kDarkChartColors.cross).isEmpty());
    EXPECT_TRUE(recorder.ellipses.isEmpty());
}

TEST(KLinePaneRecords, CandleCrossLineAndPriceTagSide)
{
    // The pointer at x = 37 selects slot 1 (bar 1, close 10 at y = 230), left of the middle: the
    // tag stands at the pane's right edge and the top line shows bar 1.
    const QList<KLineInfo> bars = k_line_pane_records_test::handBars();
    const QSizeF size(300, 360);
    PaintRecorder recorder(size.toSize());
    k_line_pane_records_test::record(recorder, TZKLinePainter(k_line_pane_records_test::paneInputOf(bars, 37), 2, 0.1, size));
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(recorder, kDarkChartColors.cross, {25.5, 100}));   // vertical
    EXPECT_TRUE(k_line_pane_records_test::anyRowAt(recorder, kDarkChartColors.cross, 0, 230));    // horizontal, across the margin
    EXPECT_TRUE(k_line_pane_records_test::anyRowAt(recorder, kDarkChartColors.cross, 300, 230));  // and the axis band
    ASSERT_EQ(recorder.ellipses.size(), 1);
    EXPECT_EQ(recorder.ellipses[0].rect, QRectF(22, 227, 6, 6));
    EXPECT_EQ(recorder.ellipses[0].fill, QColor::fromRgba(TZChartConfig::dotColor));
    k_line_pane_records_test::expectText(recorder, k_line_pane_records_test::shownAverages({"MA5：10.60  ", "MA10：10.40  ", "MA30：10.10  "}), {15, 5}, kDarkChartColors.text, 12);

    // The tag holds the close as it reads back ("10.0", not rounded to the decimals).
    const double tagWidth = KLinePaintKit::textWidth(KLinePaintKit::font(10), "10.0") + 10;
    k_line_pane_records_test::expectText(recorder, "10.0", {300 - tagWidth + 5, 230 - 8 + (16 - k_line_pane_records_test::height(10)) / 2}, k_line_pane_records_test::kTagText, 10);
    QRectF tag;
    for (const PaintRecorder::Path& path : recorder.paths) {
        if (path.fill == k_line_pane_records_test::kTagFill)
            tag = path.bounds();
    }
    EXPECT_NEAR(tag.right(), 300, 0.01);
    EXPECT_NEAR(tag.width(), tagWidth, 0.01);
    EXPECT_NEAR(tag.center().y(), 230, 0.01);

    // Right of the middle the tag moves to the left edge.
    const QList<KLineInfo> many = walkSeries(40);
    PaintRecorder right(size.toSize());
    k_line_pane_records_test::record(right, TZKLinePainter(k_line_pane_records_test::paneInputOf(many, 290), 2, 0.1, size));  // the last of 23 slots, x = 235
    QRectF leftTag;
    for (const PaintRecorder::Path& path : right.paths) {
        if (path.fill == k_line_pane_records_test::kTagFill)
            leftTag = path.bounds();
    }
    EXPECT_NEAR(leftTag.left(), 0, 0.01);
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(right, kDarkChartColors.cross, {235.5, 100}));
}

TEST(KLinePaneRecords, VolumePane)
{
    const QList<KLineInfo> bars = k_line_pane_records_test::handBars();
    const QSizeF size(300, 120);  // plot 230 x 100 under the 20 px band
    const double top12 = 10 - k_line_pane_records_test::height(12) / 2;
    for (const auto& [hoverX, volumeText] : {std::pair<std::optional<double>, QString>{std::nullopt, "VOL：50,000  "},
                                             {37.0, "VOL：25.00万  "}}) {
        PaintRecorder recorder(size.toSize());
        k_line_pane_records_test::record(recorder, TZKLineVolPainter(k_line_pane_records_test::paneInputOf(bars, hoverX), size));
        k_line_pane_records_test::expectText(recorder, "25.00万", {245, 20}, kDarkChartColors.text, 14);
        k_line_pane_records_test::expectText(recorder, "0", {245, 120 - k_line_pane_records_test::height(14)}, kDarkChartColors.text, 14);
        k_line_pane_records_test::expectText(recorder, volumeText, {12, top12}, kDarkChartColors.text, 12);
        // Bars from the slot's left edge, 9 px wide, scaled to the largest volume; a fall in the
        // fall colour.
        EXPECT_EQ(recorder.fillsIn(k_line_pane_records_test::kUp), (QList<QRectF>{QRectF(10, 80, 9, 40), QRectF(30, 100, 9, 20)}));
        EXPECT_EQ(recorder.fillsIn(k_line_pane_records_test::kDown), (QList<QRectF>{QRectF(20, 20, 9, 100)}));
        EXPECT_EQ(k_line_pane_records_test::anyFillContains(recorder, kDarkChartColors.cross, {25.5, 70}), hoverX.has_value());
        EXPECT_FALSE(k_line_pane_records_test::anyFillContains(recorder, kDarkChartColors.cross, {25.5, 10}));  // not in the text band
    }
}

TEST(KLinePaneRecords, IndexPaneOfEachType)
{
    // Plot 230 x 110 from y = 20; y(v) = 20 + 110 x (max - v) / (max - min).
    struct Line {
        QColor color;
        double values[3];
    };
    struct Case {
        TZKLineVolType type;
        QStringList topTexts;
        double max;
        double min;
        QString maxText;
        QString minText;
        QList<Line> lines;
    };
    const Case cases[] = {
        {TZKLineVolType::MACD, {"MACD：0.00  ", "DIFF：-0.10  ", "DEA：0.05  "}, 0.5, -0.2, "0.50", "-0.20",
         {{k_line_pane_records_test::kLine1, {0.3, 0.1, -0.1}}, {k_line_pane_records_test::kLine2, {0.2, 0.15, 0.05}}}},
        {TZKLineVolType::KDJ, {"KDJ K：80.00  ", "D：50.00  ", "J：140.00  "}, 140, 0, "140.00", "0.00",
         {{k_line_pane_records_test::kLine1, {20, 50, 80}}, {k_line_pane_records_test::kLine2, {30, 40, 50}}, {k_line_pane_records_test::kLine3, {0, 70, 140}}}},
        {TZKLineVolType::BOLL, {"BOLL MID：10.70  ", "UPPER：11.70  ", "LOWER：10.00  "}, 12, 9, "12.00", "9.00",
         {{k_line_pane_records_test::kLine1, {10.5, 10.6, 10.7}}, {k_line_pane_records_test::kLine2, {11.5, 11.6, 11.7}}, {k_line_pane_records_test::kLine3, {9.8, 9.9, 10}}}},
        {TZKLineVolType::RSI, {"RSI(24)：60.00  ", "  ", "  "}, 100, 0, "100.00", "0.00", {{k_line_pane_records_test::kLine1, {0, 40, 60}}}},
    };
    const QList<KLineInfo> bars = k_line_pane_records_test::handBars();
    const QSizeF size(300, 150);
    const QFont font12 = KLinePaintKit::font(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(tzKLineVolTypeText(c.type).toStdString());
        PaintRecorder recorder(size.toSize());
        k_line_pane_records_test::record(recorder, TZKLineIndexPainter(k_line_pane_records_test::paneInputOf(bars), 6, c.type, size));
        // The values of the last bar in a row, in the three line colours.
        double x = 12;
        const QColor colors[3] = {k_line_pane_records_test::kLine1, k_line_pane_records_test::kLine2, k_line_pane_records_test::kLine3};
        for (int i = 0; i < 3; ++i) {
            if (x + KLinePaintKit::textWidth(font12, c.topTexts[i].trimmed()) > 240) {
                // A figure whose glyphs would reach the axis is left out, and those after it.
                for (int j = i; j < 3; ++j)
                    EXPECT_TRUE(c.topTexts[j].trimmed().isEmpty() || recorder.textsOf(c.topTexts[j]).isEmpty());
                break;
            }
            const PaintRecorder::Text* found = nullptr;
            for (const PaintRecorder::Text& text : recorder.texts) {
                if (text.text == c.topTexts[i] && std::abs(text.topLeft.x() - x) < 0.01)
                    found = &text;
            }
            ASSERT_NE(found, nullptr) << c.topTexts[i].toStdString();
            EXPECT_EQ(found->color, colors[i]) << c.topTexts[i].toStdString();
            EXPECT_NEAR(found->topLeft.y(), 10 - k_line_pane_records_test::height(12) / 2, 0.01);
            x += KLinePaintKit::textWidth(font12, c.topTexts[i]);
        }
        k_line_pane_records_test::expectText(recorder, c.maxText, {245, 22}, kDarkChartColors.text, 14);
        k_line_pane_records_test::expectText(recorder, c.minText, {245, 130 - k_line_pane_records_test::height(14)}, kDarkChartColors.text, 14);
        for (const Line& line : c.lines) {
            QList<QPointF> points;
            for (int i = 0; i < 3; ++i)
                points.append({15.5 + 10 * i, 20 + 110 * (c.max - line.values[i]) / (c.max - c.min)});
            k_line_pane_records_test::expectLine(recorder, line.color, points, qPrintable(line.color.name()));
        }
        EXPECT_EQ(recorder.paths.size(), c.lines.size());
    }

    // MACD: bars from the value to the zero line, a rise in the rise colour, the rest (0 too, a
    // bar of no length) in the fall colour, over a zero line in 54 % black.
    PaintRecorder macd(size.toSize());
    k_line_pane_records_test::record(macd, TZKLineIndexPainter(k_line_pane_records_test::paneInputOf(bars), 6, TZKLineVolType::MACD, size));
    const double zero = 20 + 110 * 0.5 / 0.7;
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(macd, QColor::fromRgba(0x8A000000), {100, zero}));
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(macd, k_line_pane_records_test::kUp, {15.5, zero - 5}));
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(macd, k_line_pane_records_test::kDown, {25.5, zero + 5}));
    EXPECT_FALSE(k_line_pane_records_test::anyFillContains(macd, k_line_pane_records_test::kDown, {35.5, zero - 1}) || k_line_pane_records_test::anyFillContains(macd, k_line_pane_records_test::kUp, {35.5, zero - 1}));

    // BOLL candles: no flat colour and no least height; the fall of bar 1 in the fall colour.
    PaintRecorder boll(size.toSize());
    k_line_pane_records_test::record(boll, TZKLineIndexPainter(k_line_pane_records_test::paneInputOf(bars), 6, TZKLineVolType::BOLL, size));
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(boll, k_line_pane_records_test::kDown, {25.5, 20 + 110 * (12 - 10.5) / 3}));
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(boll, k_line_pane_records_test::kUp, {15.5, 20 + 110 * (12 - 10.5) / 3}));

    // A bar that closes where it opened is a fall here, even above the previous close (which
    // makes it a rise in the candle pane): its wick (10 .. 11) is in the fall colour alone.
    QList<KLineInfo> unchanged = k_line_pane_records_test::handBars();
    unchanged[2].open = unchanged[2].close = 10.5;
    PaintRecorder flat(size.toSize());
    k_line_pane_records_test::record(flat, TZKLineIndexPainter(k_line_pane_records_test::paneInputOf(unchanged), 6, TZKLineVolType::BOLL, size));
    const QPointF wick(35.5, 20 + 110 * (12 - 10.75) / 3);
    EXPECT_TRUE(k_line_pane_records_test::anyFillContains(flat, k_line_pane_records_test::kDown, wick));
    EXPECT_FALSE(k_line_pane_records_test::anyFillContains(flat, k_line_pane_records_test::kUp, wick));
    EXPECT_FALSE(k_line_pane_records_test::anyFillContains(flat, QColor::fromRgba(TZChartConfig::pColor), wick));
}

TEST(KLinePaneRecords, IndexPaneDatesFollowThePeriod)
{
    // Daily bars (chart type 6) show the date alone; every other period date and time. The first
    // date starts at x = 12, the last ends at the plot's right edge, both in the band under the
    // plot; the hover tag shows the selected bar's date in the same form, centred on its slot.
    const QList<KLineInfo> bars = k_line_pane_records_test::handBars();
    const QSizeF size(300, 150);
    struct Case {
        int chartType;
        QString first;
        QString last;
        QString selected;
    };
    for (const Case& c : {Case{6, "2024/03/05", "2024/03/07", "2024/03/06"},
                          Case{5, "2024/03/05 09:30", "2024/03/07 15:45", "2024/03/06 10:00"},
                          Case{1, "2024/03/05 09:30", "2024/03/07 15:45", "2024/03/06 10:00"}}) {
        SCOPED_TRACE(c.chartType);
        PaintRecorder recorder(size.toSize());
        k_line_pane_records_test::record(recorder, TZKLineIndexPainter(k_line_pane_records_test::paneInputOf(bars, 37), c.chartType, TZKLineVolType::RSI, size));
        k_line_pane_records_test::expectText(recorder, c.first, {12, 130}, kDarkChartColors.text, 14);
        k_line_pane_records_test::expectText(recorder, c.last, {240 - k_line_pane_records_test::width14(c.last), 130}, kDarkChartColors.text, 14);
        const QList<PaintRecorder::Text> tag = recorder.textsOf(c.selected);
        ASSERT_EQ(tag.size(), 1);
        EXPECT_EQ(tag[0].color, k_line_pane_records_test::kTagText);
        EXPECT_NEAR(tag[0].topLeft.x() + tag[0].width / 2, 25, 0.01);
        EXPECT_NEAR(tag[0].topLeft.y() + k_line_pane_records_test::height(10) / 2, 140, 0.01);
    }
}

TEST(KLinePaneRecords, AxisBandFitsTheWidestTexts)
{
    // Prices of nine characters, a volume in the ten millions ("2941.76万") and MACD values in the
    // thousands: the band right of the plots widens in all three panes alike until every axis text
    // ends inside the pane. Short texts keep the 60 px band.
    QList<KLineInfo> narrow = walkSeries(200);
    for (KLineInfo& bar : narrow)
        bar.volume = 50000;
    QList<KLineInfo> wide = walkSeries(200);
    for (KLineInfo& bar : wide) {
        for (double* price : {&bar.open, &bar.close, &bar.high, &bar.low})
            *price *= 1000;
        bar.volume = 2000000;
    }
    wide[195].volume = 29417600;
    TZDataUtil::calculate(wide);
    const QSizeF size(1200, 620);
    for (const auto& [bars, decimals, widened] :
         {std::tuple{wide, 3, true}, std::tuple{narrow, 2, false}}) {
        SCOPED_TRACE(widened);
        KLineChartParamInfo info;
        info.list = bars;
        info.decimals = decimals;
        info.chartType = 6;
        KLineChartFrame frame;
        frame.setColors(kDarkChartColors);
        frame.setParamInfo(info);
        TZKLineChartState state;
        state.takeFirstWidth(std::nullopt, size.width());
        state.rebuild(bars.size());
        const double band = frame.rightBand(size, state);
        if (!widened) {
            EXPECT_EQ(band, 60);
            continue;
        }
        EXPECT_GT(band, 60);
        const KLinePaneInput input = k_line_pane_records_test::paneInputOf(info.list);
        const TZKLinePainter candle(input, decimals, 0.08, frame.candleRect(size).size(), band);
        const TZKLineVolPainter volume(input, frame.volumeRect(size).size(), band);
        const TZKLineIndexPainter index(input, 6, TZKLineVolType::MACD, frame.indexRect(size).size(), band);
        EXPECT_EQ(candle.window().count, volume.window().count);
        EXPECT_EQ(candle.window().first, volume.window().first);
        PaintRecorder candleRecord(frame.candleRect(size).size().toSize());
        PaintRecorder volumeRecord(frame.volumeRect(size).size().toSize());
        PaintRecorder indexRecord(frame.indexRect(size).size().toSize());
        k_line_pane_records_test::record(candleRecord, candle);
        k_line_pane_records_test::record(volumeRecord, volume);
        k_line_pane_records_test::record(indexRecord, index);
        EXPECT_EQ(volumeRecord.textsOf("2941.76万").size(), 1);
        int axisTexts = 0;
        for (const PaintRecorder* recorder : {&candleRecord, &volumeRecord, &indexRecord}) {
            for (const PaintRecorder::Text& text : recorder->texts) {
                if (text.topLeft.x() < size.width() - band)
                    continue;  // the texts over the plots
                ++axisTexts;
                EXPECT_LE(text.topLeft.x() + text.width, size.width()) << text.text.toStdString();
                EXPECT_GE(text.topLeft.x(), size.width() - band + 5) << text.text.toStdString();
            }
        }
        EXPECT_EQ(axisTexts, 3 + 2 + 2);
    }
}
