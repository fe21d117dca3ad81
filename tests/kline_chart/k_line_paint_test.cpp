// The K-line painters on images: what they leave blank, where the bars land, and that lines and
// bars sit on whole device pixels at display scales 1, 1.5 and 2.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart_test_support.h"
#include "k_line_series.h"
#include "kline_chart/candle_info_view.h"
#include "kline_chart/k_line_chart_frame.h"
#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_k_line_chart_state.h"
#include "kline_chart/tz_k_line_index_painter.h"
#include "kline_chart/tz_k_line_painter.h"
#include "kline_chart/tz_k_line_vol_painter.h"
#include "paint_recorder.h"
#include "utils/translation/translator.h"

namespace {
namespace k_line_paint_test {

constexpr TZKLineVolType kTypes[] = {TZKLineVolType::MACD, TZKLineVolType::KDJ, TZKLineVolType::BOLL,
                                     TZKLineVolType::RSI};

QImage canvas(QSizeF size, double ratio = 1)
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0)
                return false;
        }
    }
    return true;
}

KLinePaneInput inputOf(const QList<KLineInfo>& bars, double scale = 1)
{
    KLinePaneInput input;
    input.data = &bars;
    input.scale = scale;
    input.colors = kDarkChartColors;
    return input;
}

template<typename Painter>
QImage painted(const Painter& painter, QSizeF size, double ratio = 1)
{
    QImage image = canvas(size, ratio);
    QPainter p(&image);
    painter.paint(p);
    return image;
}

}  // namespace k_line_paint_test
}  // namespace

TEST(KLinePaint, PanesWithoutAScaleDrawNothing)
{
    const QSizeF size(600, 300);
    // No bars: no pane draws anything, not even its border.
    const QList<KLineInfo> none;
    EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLinePainter(k_line_paint_test::inputOf(none), 2, 0.08, size), size)));
    EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineVolPainter(k_line_paint_test::inputOf(none), size), size)));
    for (TZKLineVolType type : k_line_paint_test::kTypes)
        EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineIndexPainter(k_line_paint_test::inputOf(none), 6, type, size), size)));

    // Every price 0: the candle pane has no price above 0 to scale by, and MACD and BOLL are flat
    // at 0. RSI keeps its fixed range, the volume pane its least scale of 100, and KDJ moves (its
    // lines start from 50).
    QList<KLineInfo> zeros(40);
    TZDataUtil::calculate(zeros);
    EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLinePainter(k_line_paint_test::inputOf(zeros), 2, 0.08, size), size)));
    for (TZKLineVolType type : {TZKLineVolType::MACD, TZKLineVolType::BOLL})
        EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineIndexPainter(k_line_paint_test::inputOf(zeros), 6, type, size), size)));
    EXPECT_FALSE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineIndexPainter(k_line_paint_test::inputOf(zeros), 6, TZKLineVolType::RSI, size), size)));
    const TZKLineVolPainter volume(k_line_paint_test::inputOf(zeros), size);
    EXPECT_EQ(volume.maxVol(), 100);
    EXPECT_FALSE(k_line_paint_test::blank(k_line_paint_test::painted(volume, size)));

    // A flat series at 10 has MACD lines all 0: a flat index range, nothing drawn, while hovered too.
    const QList<KLineInfo> flat = flatSeries(40, 10);
    KLinePaneInput hovered = k_line_paint_test::inputOf(flat);
    hovered.isHover = true;
    hovered.hoverX = 100;
    EXPECT_TRUE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineIndexPainter(hovered, 6, TZKLineVolType::MACD, size), size)));
}

TEST(KLinePaint, ValuesThatAreNoNumbersAreLeftOut)
{
    // A bar whose prices and indicators are not numbers: the others are still drawn, with no
    // coordinate that is not finite, and its texts read "--".
    QList<KLineInfo> bars = walkSeries(60);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KLineInfo& bad = bars[50];
    bad.open = bad.close = bad.high = bad.low = nan;
    bad.ma5 = bad.macd = bad.dif = bad.k = bad.rsi = bad.bollUpper = nan;
    KLinePaneInput input = k_line_paint_test::inputOf(bars);
    input.isHover = true;
    const QSizeF size(700, 300);
    for (double hoverX : {15.0, 10.0 * 51 + 15, 690.0}) {
        input.hoverX = hoverX;
        const TZKLinePainter candle(input, 2, 0.08, size);
        ASSERT_TRUE(candle.drawsAnything());
        EXPECT_TRUE(std::isfinite(candle.range()->min) && std::isfinite(candle.range()->max));
        EXPECT_FALSE(k_line_paint_test::blank(k_line_paint_test::painted(candle, size)));
        EXPECT_FALSE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineVolPainter(input, size), size)));
        for (TZKLineVolType type : k_line_paint_test::kTypes)
            EXPECT_FALSE(k_line_paint_test::blank(k_line_paint_test::painted(TZKLineIndexPainter(input, 6, type, size), size)));
    }
    EXPECT_EQ(TZKLineIndexPainter::topTexts(bad, TZKLineVolType::MACD).first(), QStringLiteral("MACD：--  "));
}

TEST(KLinePaint, IndexFiguresThatReachTheAxisAreLeftOut)
{
    // The index pane's top line on panes from wide to the trade screen's narrow chart: the figures
    // that fit stand in order, and none runs past the plot into the axis band.
    const QList<KLineInfo> bars = walkSeries(60);
    for (TZKLineVolType type : k_line_paint_test::kTypes) {
        const QStringList all = TZKLineIndexPainter::topTexts(bars.constLast(), type);
        for (const double width : {700.0, 260.0, 180.0}) {
            const QSizeF size(width, 120);
            const TZKLineIndexPainter index(k_line_paint_test::inputOf(bars), 6, type, size);
            PaintRecorder recorder(size.toSize());
            {
                QPainter painter(&recorder);
                index.paint(painter);
            }
            QStringList top;
            for (const PaintRecorder::Text& text : recorder.texts) {
                if (text.pixelSize != 12 || !all.contains(text.text))
                    continue;
                top << text.text;
                // The spaces after a figure may reach the axis band, its glyphs may not.
                const double glyphs = KLinePaintKit::textWidth(KLinePaintKit::font(12), text.text.trimmed());
                EXPECT_LE(text.topLeft.x() + glyphs, width - KLinePaneGeometry::kRightBand + 0.01) << width << " " << text.text.toStdString();
            }
            EXPECT_EQ(top, all.first(top.size())) << width;
            if (width == 700.0) {
                EXPECT_EQ(top, all);
            }
        }
    }
}

TEST(KLinePaint, AVolumePaneTooLowForBothAxisFiguresKeepsTheTopOne)
{
    // The volume pane from the stock page's height down to a short window's: the largest volume
    // always stands at the top of the axis, and "0" at its foot only where the two stay apart.
    const QList<KLineInfo> bars = walkSeries(60);
    const struct {
        double height;
        bool zeroShown;
    } cases[] = {{120, true}, {70, true}, {40, false}, {30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const QSizeF size(600, c.height);
        const TZKLineVolPainter volume(k_line_paint_test::inputOf(bars), size);
        PaintRecorder recorder(size.toSize());
        {
            QPainter painter(&recorder);
            volume.paint(painter);
        }
        const QStringList axis = volume.axisTexts();
        ASSERT_EQ(axis.size(), 2);
        const QList<PaintRecorder::Text> top = recorder.textsOf(axis.at(0));
        const QList<PaintRecorder::Text> zero = recorder.textsOf(axis.at(1));
        ASSERT_EQ(top.size(), 1);
        EXPECT_EQ(zero.size(), c.zeroShown ? 1 : 0);
        if (!zero.isEmpty()) {
            EXPECT_FALSE(top.first().rect().intersects(zero.first().rect()));
        }
    }
}

TEST(KLinePaint, FlatCandleRangeIsWidened)
{
    // Bars all at 10 are drawn over 9.9 to 10.1, padded by 8 % of that: the candles sit in the
    // middle of the pane.
    const QList<KLineInfo> flat = flatSeries(40, 10);
    const QSizeF size(600, 300);
    const TZKLinePainter painter(k_line_paint_test::inputOf(flat), 2, 0.08, size);
    ASSERT_TRUE(painter.drawsAnything());
    EXPECT_DOUBLE_EQ(painter.range()->min, 9.9 - 0.016);
    EXPECT_DOUBLE_EQ(painter.range()->max, 10.1 + 0.016);
    EXPECT_DOUBLE_EQ(painter.y(10), 150);
    const QImage image = k_line_paint_test::painted(painter, size);
    // The first bar is compared with a previous close of 0 and rises; the others are flat, 1 px
    // high (body and wick) at y = 150. From bar 4 on the averages, also at 10, run over them.
    EXPECT_EQ(image.pixel(15, 150), TZChartConfig::upColor);
    EXPECT_EQ(image.pixel(10 * 39 + 15, 150), TZChartConfig::kValue3Color);
    for (int slot : {1, 2, 3}) {
        const int x = 10 * slot + 15;
        EXPECT_EQ(image.pixel(x, 150), TZChartConfig::pColor) << "slot " << slot;
        EXPECT_NE(image.pixel(x, 149), TZChartConfig::pColor) << "slot " << slot;
        EXPECT_NE(image.pixel(x, 151), TZChartConfig::pColor) << "slot " << slot;
    }
    // Nothing is drawn right of the last bar inside the plot but the grid.
    EXPECT_EQ(qAlpha(image.pixel(10 * 45 + 15, 100)), 0);
}

TEST(KLinePaint, VolumeBarsFillTheirSlotLessOnePixel)
{
    QList<KLineInfo> bars = walkSeries(20);
    const QSizeF size(600, 120);
    for (const auto& [scale, width] : {std::pair{1.0, 9}, std::pair{0.5, 4}}) {
        const TZKLineVolPainter painter(k_line_paint_test::inputOf(bars, scale), size);
        const QImage image = k_line_paint_test::painted(painter, size);
        const int left = static_cast<int>(10 + 2 * 10 * scale);  // slot 2
        const int y = 118;
        for (int x = left; x < left + width; ++x)
            EXPECT_EQ(qAlpha(image.pixel(x, y)), 255) << "scale " << scale << ", x " << x;
        EXPECT_EQ(qAlpha(image.pixel(left + width, y)), 0) << "scale " << scale;
    }
    // A bar whose close equals its open and the previous close is drawn as a rise.
    bars[5].open = bars[5].close = bars[4].close;
    const QImage image = k_line_paint_test::painted(TZKLineVolPainter(k_line_paint_test::inputOf(bars), size), size);
    EXPECT_EQ(image.pixel(10 + 5 * 10 + 4, 118), TZChartConfig::upColor);
}

TEST(KLinePaint, CrispAtEachDisplayScale)
{
    const QList<KLineInfo> bars = walkSeries(200);
    KLineChartParamInfo info;
    info.list = bars;
    info.chartType = 6;
    KLineChartFrame frame;
    frame.setColors(kDarkChartColors);
    frame.setParamInfo(info);
    const QSizeF size(1200, 620);
    for (double ratio : {1.0, 1.5, 2.0}) {
        TZKLineChartState state;
        state.takeFirstWidth(std::nullopt, size.width());
        state.rebuild(bars.size());
        state.candleEnter(400, size.width());
        QImage image = k_line_paint_test::canvas(size, ratio);
        {
            QPainter painter(&image);
            frame.paint(painter, size, ratio, state);
        }
        ASSERT_TRUE(state.selectedInfo()) << ratio;
        // The left border of the candle plot fills whole device pixels: full colour on the line,
        // nothing two pixels left of it.
        const int x = qRound(10 * ratio);
        const int y = qRound(240 * ratio);
        EXPECT_EQ(image.pixel(x, y), kDarkChartColors.border.rgba()) << "scale " << ratio;
        EXPECT_EQ(qAlpha(image.pixel(x - 2, y)), 0) << "scale " << ratio;
        // The same for the volume plot's top border (pane y 350 + 20).
        EXPECT_EQ(image.pixel(qRound(500 * ratio), qRound(370 * ratio)), kDarkChartColors.border.rgba()) << "scale " << ratio;
        EXPECT_EQ(qAlpha(image.pixel(qRound(500 * ratio), qRound(370 * ratio) - 2)), 0) << "scale " << ratio;
    }
}

TEST(KLinePaint, FrameRedrawsItsBaseOnlyWhenItChanges)
{
    KLineChartParamInfo info;
    info.list = walkSeries(300);
    KLineChartFrame frame;
    frame.setColors(kDarkChartColors);
    frame.setParamInfo(info);
    TZKLineChartState state;
    state.takeFirstWidth(std::nullopt, 1000);
    state.rebuild(info.list.size());
    QImage image = k_line_paint_test::canvas(QSizeF(1000, 600));
    const auto paint = [&] {
        QPainter painter(&image);
        frame.paint(painter, QSizeF(1000, 600), 1, state);
    };
    paint();
    EXPECT_EQ(frame.baseDraws(), 1);
    // The pointer moving over the chart redraws the live layer only.
    state.candleEnter(300, 1000);
    paint();
    state.candleMove(500);
    paint();
    EXPECT_EQ(frame.baseDraws(), 1);
    // The plot shows as many bars as fit left of the axis band; the pointer at 500 selects slot 48.
    const qsizetype shown = static_cast<qsizetype>((1000 - 10 - frame.rightBand(QSizeF(1000, 600), state)) / 10);
    EXPECT_EQ(state.selectedInfo()->time, info.list.at(info.list.size() - shown + 48).time);
    // A live bar, a scroll and another index type each redraw it.
    info.list.last().close += 0.1;
    frame.setParamInfo(info);
    paint();
    state.dragStart(1000.0);
    state.dragMove(40);
    paint();
    state.tapIndex();
    paint();
    EXPECT_EQ(frame.baseDraws(), 4);
}

TEST(KLinePaint, InformationBoxStaysInItsPane)
{
    // The box is 134 high and stands 30 below the candle pane's top; a lower pane lifts it, and a
    // pane lower than the box cuts it at the pane's bottom instead of laying it over the volumes.
    KLineChartParamInfo info;
    info.list = walkSeries(200);
    KLineChartFrame frame;
    frame.setColors(kDarkChartColors);
    frame.setParamInfo(info);
    for (const auto& [candleHeight, top] : {std::pair{350.0, 30.0}, {164.0, 30.0}, {150.0, 16.0}, {100.0, 0.0}}) {
        const QSizeF size(1200, candleHeight + 120 + 150);
        TZKLineChartState state;
        state.takeFirstWidth(std::nullopt, size.width());
        state.rebuild(info.list.size());
        state.candleEnter(400, size.width());
        const QPointF at = frame.infoBoxTopLeft(size, state);
        EXPECT_EQ(at, QPointF(1200 - 60 - 112, top)) << candleHeight;
        QImage image = k_line_paint_test::canvas(size);
        {
            QPainter painter(&image);
            frame.paint(painter, size, 1, state);
        }
        const int x = static_cast<int>(at.x()) + 100;
        EXPECT_EQ(image.pixel(x, static_cast<int>(top) + 2), kDarkChartColors.infoBackground.rgba()) << candleHeight;
        const int bottom = static_cast<int>(std::min(top + 134, candleHeight)) - 1;
        EXPECT_EQ(image.pixel(x, bottom), kDarkChartColors.infoBackground.rgba()) << candleHeight;
        EXPECT_EQ(qAlpha(image.pixel(x, static_cast<int>(candleHeight) + 2)), 0) << candleHeight;
    }
}

TEST(KLinePaint, LongInformationRowsWidenTheBoxAndStayInsideIt)
{
    // A change of nine characters and more, in English, whose labels are the longer ones: every
    // row's text is painted inside the box, which is wider than its usual 112.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    struct Case {
        KLineInfo info;
        int decimals;
        double preClose;
    };
    const Case cases[] = {
        {priceBar(10, 10.5, 11, 9), 2, 10},  // the usual box
        {priceBar(2000, 3234.567, 3300, 1900), 3, 1999.99},  // "+1234.577"
        {priceBar(90000, 12345.678, 90000, 12000), 3, 98765.432},  // "-86419.754"
        {priceBar(0.5, 123456.789, 123456.789, 0.5), 3, 0.001},  // "+123456.788"
    };
    for (const Case& c : cases) {
        const CandleInfoView view(c.info, c.decimals, c.preClose, kDarkChartColors);
        const QSizeF size = view.size();
        EXPECT_GE(size.width(), CandleInfoView::kSize.width());
        QImage image = k_line_paint_test::canvas(QSizeF(400, 160));
        {
            QPainter painter(&image);
            view.paint(painter, QPointF(0, 0));
        }
        const int right = int(std::ceil(size.width()));
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = right; x < image.width(); ++x)
                outside += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_EQ(outside, 0) << view.getRiseNum().toStdString() << " in a box " << size.width() << " wide";
        // And the text reaches no further than the box's padding.
        int rightmostText = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < right; ++x)
                if (image.pixel(x, y) != kDarkChartColors.infoBackground.rgba() && qAlpha(image.pixel(x, y)) != 0)
                    rightmostText = std::max(rightmostText, x);
        EXPECT_LT(rightmostText, right - 5) << view.getRiseNum().toStdString();
    }
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
}

TEST(KLinePaint, ACandleOffTheScaleStaysInItsPane)
{
    // Today's bar with a low of 0 (a live quote that read none): the scale leaves 0 out, so its
    // wick would run on through the panes below. Painted on a canvas taller than the pane, no
    // candle colour lands below the pane (its border lies on its last row), and the bars above
    // are still drawn.
    QList<KLineInfo> bars = walkSeries(60);
    bars.last().low = 0;
    const QSizeF pane(700, 300);
    const QList<QRgb> candles{TZChartConfig::upColor, TZChartConfig::dnColor, TZChartConfig::pColor};
    for (double ratio : {1.0, 1.5, 2.0}) {
        const TZKLinePainter painter(k_line_paint_test::inputOf(bars), 2, 0.08, pane);
        ASSERT_TRUE(painter.drawsAnything());
        EXPECT_GT(painter.y(0), pane.height());
        QImage image = k_line_paint_test::canvas(QSizeF(pane.width(), 2 * pane.height()), ratio);
        {
            QPainter p(&image);
            painter.paint(p);
        }
        const auto candleRows = [&](int from, int to) {
            int found = 0;
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < image.width(); ++x)
                    found += candles.contains(image.pixel(x, y)) ? 1 : 0;
            }
            return found;
        };
        const int bottom = int(std::ceil(pane.height() * ratio));
        EXPECT_GT(candleRows(0, bottom), 0) << ratio;
        EXPECT_EQ(candleRows(bottom, image.height()), 0) << ratio;
    }
}
