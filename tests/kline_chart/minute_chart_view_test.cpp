// The minute chart's panes painted into images, the control's pointer state, and screenshots of
// whole trading days for a person to look at.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "chart_test_support.h"
#include "common/color/theme_utils.h"
#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "kline_chart/tz_minute_line_chart_painter.h"
#include "kline_chart/tz_rsi_chart_painter.h"
#include "kline_chart/tz_vol_chart_painter.h"
#include "minute_day.h"
#include "paint_recorder.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/theme_role.h"

namespace {
namespace minute_chart_view_test {

const QString kUnitedStates = QStringLiteral("21:30-23:59|00:00-04:00");
// Ten slots of 20 px each in a pane 330 px wide.
const QString kTenMinutes = QStringLiteral("09:30-09:39");

class MinuteChartView : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLocalState();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        applyProgramTheme();
    }
    void TearDown() override
    {
        ThemeUtils::resetForTest();
        qApp->setStyleSheet(QString());
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        resetLocalState();
    }
    static void use(bool light, bool english)
    {
        SPUtil::instance().setInt(light ? 1 : 2);
        ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
        Translator::setLocale(english ? QStringLiteral("en") : QStringLiteral("zh"),
                              english ? QStringLiteral("US") : QStringLiteral("CN"));
        drainEvents();
    }
};

// A transparent image with `paint` drawn into it.
template <typename Paint>
QImage painted(QSize size, Paint paint)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Pixels in the RSI line's colour (anti-aliasing on a transparent image changes only the alpha).
int rsiPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAlpha(pixel) > 0 && qRed(pixel) > 220 && qGreen(pixel) < 160 ? 1 : 0;
        }
    }
    return count;
}

MinutePaneInput paneInput(const MinuteChartParamInfo& info, bool isHover = false, double hoverX = 0)
{
    return MinutePaneInput{&info, isHover, hoverX, {}, kHongKongZone, MinuteBands{}};
}

// Every pane of `info` painted at the sizes the stock page gives them.
struct PaintedPanes {
    QImage price;
    QImage volume;
    QImage rsi;
};
PaintedPanes paintAll(const MinuteChartParamInfo& info)
{
    const MinuteChartRange range = MinuteChartGeometry::range(info, 0.08);
    const MinutePaneInput input = paneInput(info, true, 200);
    return {painted(QSize(330, 300), [&](QPainter& p) { TZMinuteLinePainter(input, range.price, true).paint(p, QSizeF(330, 300)); }),
            painted(QSize(330, 120), [&](QPainter& p) { TZVolPainter(input, range.maxVol).paint(p, QSizeF(330, 120)); }),
            painted(QSize(330, 150), [&](QPainter& p) { TZRSIPainter(input).paint(p, QSizeF(330, 150)); })};
}

QList<MinuteInfo> tenMinutePoints(const QList<double>& prices, qint64 volume = 1000)
{
    QList<MinuteInfo> points;
    for (qsizetype i = 0; i < prices.size(); ++i)
        points.append(minutePoint(kHongKongZone, QTime(9, 30 + int(i)), prices.at(i), prices.at(i), volume));
    TZDataUtil::calcMinuteRSI(points);
    return points;
}

}  // namespace minute_chart_view_test
}  // namespace

using minute_chart_view_test::MinuteChartView;

TEST_F(MinuteChartView, EmptyDataOrNoSlotsPaintNothingInAnyPane)
{
    MinuteChartParamInfo empty = minuteBundle(minute_chart_view_test::kTenMinutes, {});
    MinuteChartParamInfo noSlots = minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.2}));
    noSlots.total = 0;
    for (const MinuteChartParamInfo* info : {&empty, &noSlots}) {
        const minute_chart_view_test::PaintedPanes panes = minute_chart_view_test::paintAll(*info);
        EXPECT_TRUE(minute_chart_view_test::isBlank(panes.price));
        EXPECT_TRUE(minute_chart_view_test::isBlank(panes.volume));
        EXPECT_TRUE(minute_chart_view_test::isBlank(panes.rsi));
    }
}

// A previous close of 0 or none used to divide by zero in the price range: the price pane now
// stays empty, the volume and RSI panes still show the day.
TEST_F(MinuteChartView, NoPreviousCloseLeavesOnlyThePricePaneEmpty)
{
    for (const std::optional<double> preClose : {std::optional<double>(), std::optional<double>(0.0)}) {
        const minute_chart_view_test::PaintedPanes panes = minute_chart_view_test::paintAll(minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.2}), preClose));
        EXPECT_TRUE(minute_chart_view_test::isBlank(panes.price));
        EXPECT_FALSE(minute_chart_view_test::isBlank(panes.volume));
        EXPECT_FALSE(minute_chart_view_test::isBlank(panes.rsi));
    }
    const minute_chart_view_test::PaintedPanes drawn = minute_chart_view_test::paintAll(minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.2}), 10.0));
    EXPECT_FALSE(minute_chart_view_test::isBlank(drawn.price));

    // The control shows its background where the price pane would be.
    TZMinuteLineChart chart;
    chart.setTimeZone(kHongKongZone);
    chart.resize(330, 570);
    chart.setParamInfo(minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.2}), 0.0));
    const QImage image = chart.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < 300; y += 3) {
        for (int x = 0; x < 330; x += 3)
            ASSERT_EQ(image.pixel(x, y), background) << x << "," << y;
    }
    // The volume pane's border, under its top line.
    bool volumeDrawn = false;
    for (int y = 300; y < 420 && !volumeDrawn; ++y)
        volumeDrawn = image.pixel(70, y) != background;
    EXPECT_TRUE(volumeDrawn);
}

TEST_F(MinuteChartView, VolumeBarsTakeTheColourOfTheMove)
{
    // Equal to the previous close, up, unchanged, down; then a quiet minute, then a half volume.
    QList<MinuteInfo> points = minute_chart_view_test::tenMinutePoints({10, 10.1, 10.1, 10.0});
    points.append(minutePoint(kHongKongZone, QTime(9, 35), 10.2, 10.1, 500));
    const MinuteChartParamInfo info = minuteBundle(minute_chart_view_test::kTenMinutes, points, 10.0);
    TZVolPainter volume(minute_chart_view_test::paneInput(info), 1000);
    const QImage image = minute_chart_view_test::painted(QSize(330, 120), [&](QPainter& p) { volume.paint(p, QSizeF(330, 120)); });
    // Bars stand on the plot's bottom (y = 120), each filling its 20 px slot; a full bar reaches
    // the plot's top, under the top line's two lines in this narrow pane.
    const int top = int(std::ceil(volume.plotTop()));
    ASSERT_GT(top, int(MinuteChartGeometry::kTextBand));
    const int half = (120 + top) / 2;
    const auto barAt = [&](int slot, int y) { return image.pixel(70 + slot * 20 + 10, y); };
    EXPECT_EQ(barAt(0, 110), TZChartConfig::dnColor);
    EXPECT_EQ(barAt(1, 110), TZChartConfig::upColor);
    EXPECT_EQ(barAt(2, 110), TZChartConfig::dnColor);
    EXPECT_EQ(barAt(3, 110), TZChartConfig::dnColor);
    EXPECT_EQ(qAlpha(barAt(4, 110)), 0);
    EXPECT_EQ(barAt(5, half + 4), TZChartConfig::upColor);  // half a bar
    EXPECT_EQ(qAlpha(barAt(5, half - 4)), 0);
    EXPECT_EQ(barAt(1, top + 2), TZChartConfig::upColor);
}

// Where each pane puts its bars and axis texts, read back from a recording device: a bar fills its
// slot from the slot's left edge, the RSI pane's last session time ends at the plot's right edge,
// and the per-cent axis spans the price pane from its top to its bottom edge.
TEST_F(MinuteChartView, BarsAndAxisTextsStandWhereTheGeometryPutsThem)
{
    // Ten 20 px slots from x = 70 (plot 200 px wide in a pane 330 px wide).
    QList<MinuteInfo> points = minute_chart_view_test::tenMinutePoints({10, 10.1, 10.1, 10.0});
    points.append(minutePoint(kHongKongZone, QTime(9, 35), 10.2, 10.1, 500));
    const MinuteChartParamInfo info = minuteBundle(minute_chart_view_test::kTenMinutes, points, 10.0);
    QFont font14 = QApplication::font();
    font14.setPixelSize(14);
    const QFontMetricsF metrics14(font14);

    // Volume, 330 x 120: the plot fills the pane under the band of its top line; a full bar
    // from the band down.
    PaintRecorder volume(QSize(330, 120));
    TZVolPainter volumePainter(minute_chart_view_test::paneInput(info), 1000);
    {
        QPainter painter(&volume);
        volumePainter.paint(painter, QSizeF(330, 120));
    }
    const double band = volumePainter.plotTop();
    const double full = 120 - band;
    EXPECT_EQ(volume.fillsIn(QColor::fromRgba(TZChartConfig::dnColor)),
              (QList<QRectF>{QRectF(70, band, 20, full), QRectF(110, band, 20, full), QRectF(130, band, 20, full)}));
    EXPECT_EQ(volume.fillsIn(QColor::fromRgba(TZChartConfig::upColor)),
              (QList<QRectF>{QRectF(90, band, 20, full), QRectF(170, band + full / 2, 20, full / 2)}));

    // RSI, 330 x 150: the plot is 110 px high between two 20 px bands; the session times stand
    // in the lower band, the first from x = 75, the last ending at the plot's right edge (270).
    PaintRecorder rsi(QSize(330, 150));
    {
        QPainter painter(&rsi);
        TZRSIPainter(minute_chart_view_test::paneInput(info)).paint(painter, QSizeF(330, 150));
    }
    const double sessionTop = 20 + 110 + (20 - metrics14.height()) / 2;
    for (const auto& [label, left, right] : {std::tuple{QStringLiteral("09:30"), 75.0, -1.0},
                                             std::tuple{QStringLiteral("09:39"), -1.0, 270.0}}) {
        const QList<PaintRecorder::Text> found = rsi.textsOf(label);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        if (left >= 0) {
            EXPECT_NEAR(found[0].topLeft.x(), left, 0.01) << label.toStdString();
        }
        if (right >= 0) {
            EXPECT_NEAR(found[0].topLeft.x() + found[0].width, right, 0.01) << label.toStdString();
        }
        EXPECT_NEAR(found[0].topLeft.y(), sessionTop, 0.01) << label.toStdString();
        EXPECT_EQ(found[0].pixelSize, 14);
    }

    // Price, 330 x 300: the per-cent texts at x = 275, from the plot's top (5 px under the top
    // line's band) through its middle to its bottom, where the last one ends on the pane's
    // bottom edge.
    const MinuteChartRange range = MinuteChartGeometry::range(info, 0.08);
    ASSERT_TRUE(range.price);
    PaintRecorder price(QSize(330, 300));
    TZMinuteLinePainter pricePainter(minute_chart_view_test::paneInput(info), range.price, true);
    {
        QPainter painter(&price);
        pricePainter.paint(painter, QSizeF(330, 300));
    }
    const QStringList percents = MinuteChartTexts::percentAxis(range.price->maxPercent);
    ASSERT_EQ(percents.at(2), QStringLiteral("-2.00%"));
    const double plotTop = pricePainter.plotTop();
    const double percentTops[] = {plotTop + 5, plotTop + (300 - plotTop) / 2 - 8, 300 - std::ceil(metrics14.height())};
    for (int i = 0; i < 3; ++i) {
        const QList<PaintRecorder::Text> found = price.textsOf(percents.at(i));
        ASSERT_EQ(found.size(), 1) << percents.at(i).toStdString();
        EXPECT_NEAR(found[0].topLeft.x(), 275, 0.01) << percents.at(i).toStdString();
        EXPECT_NEAR(found[0].topLeft.y(), percentTops[i], 0.01) << percents.at(i).toStdString();
    }
}

TEST_F(MinuteChartView, AVolumePaneTooLowForBothAxisFiguresKeepsTheTopOne)
{
    // From the stock page's pane down to a short window's trade screen: the largest volume stands
    // at the top of the axis wherever it fits whole, and "0" at its foot only where the two stay
    // apart. The pane is wide enough for its top line on one line.
    const MinuteChartParamInfo info =
        minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.0}), 10.0);
    const QStringList axis = MinuteChartTexts::volumeAxis(1000);
    const struct {
        int height;
        bool topShown;
        bool zeroShown;
    } cases[] = {{120, true, true}, {64, true, true}, {45, true, false}, {35, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        PaintRecorder volume(QSize(600, c.height));
        {
            QPainter painter(&volume);
            TZVolPainter(minute_chart_view_test::paneInput(info), 1000).paint(painter, QSizeF(600, c.height));
        }
        const QList<PaintRecorder::Text> top = volume.textsOf(axis.at(0));
        const QList<PaintRecorder::Text> zero = volume.textsOf(axis.at(1));
        ASSERT_EQ(top.size(), c.topShown ? 1 : 0);
        EXPECT_EQ(zero.size(), c.zeroShown ? 1 : 0);
        if (!zero.isEmpty()) {
            EXPECT_FALSE(top.first().rect().intersects(zero.first().rect()));
        }
    }
}

TEST_F(MinuteChartView, TheTopLineWrapsBeforeThePerCentAxisAndDropsNoItem)
{
    // A pane 330 px wide has no room for the date and all four items on one line: those that
    // would pass its right edge go on a next line, in both panes' top lines.
    const MinuteChartParamInfo info = minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.0, 10.0, 10.1}), 10.0);
    const MinuteChartRange range = MinuteChartGeometry::range(info, 0.08);
    ASSERT_TRUE(range.price);
    PaintRecorder price(QSize(330, 300));
    TZMinuteLinePainter pricePainter(minute_chart_view_test::paneInput(info), range.price, true);
    {
        QPainter painter(&price);
        pricePainter.paint(painter, QSizeF(330, 300));
    }
    PaintRecorder volume(QSize(330, 120));
    TZVolPainter volumePainter(minute_chart_view_test::paneInput(info), 1000);
    {
        QPainter painter(&volume);
        volumePainter.paint(painter, QSizeF(330, 120));
    }
    const MinuteInfo& shown = info.list.constLast();
    const QList<MinuteLegendItem> priceItems = MinuteChartTexts::priceItems(shown, info.decimals, true);
    ASSERT_EQ(priceItems.size(), 4);
    // The volume pane leaves out the date, which the price pane shows, where that saves a line.
    const struct {
        const PaintRecorder* pane;
        QList<MinuteLegendItem> items;
        bool dated;
    } panes[] = {{&price, priceItems, true}, {&volume, MinuteChartTexts::volumeItems(shown), false}};
    for (const auto& [pane, items, dated] : panes) {
        QList<QRectF> drawn;
        for (const PaintRecorder::Text& text : pane->texts) {
            if (text.pixelSize != 12)
                continue;
            drawn << text.rect();
            EXPECT_LE(text.topLeft.x() + text.width, 325.0) << text.text.toStdString();
        }
        for (const MinuteLegendItem& item : items) {
            EXPECT_TRUE(std::any_of(pane->texts.begin(), pane->texts.end(), [&](const PaintRecorder::Text& t) { return t.text == item.text; }))
                << item.text.toStdString() << " is left out";
        }
        // The date and the items, apart.
        EXPECT_EQ(drawn.size(), items.size() + (dated ? 1 : 0));
        EXPECT_EQ(pane->textStarting(QStringLiteral("[")).text.isEmpty(), !dated);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            for (qsizetype j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(drawn.at(i).intersects(drawn.at(j))) << i << " and " << j;
        }
    }
    // The top lines have bands of their own: no text of them comes down to the plot's lines,
    // however near its top the price stands (10.1, the day's high, is the last point).
    for (const auto& [pane, plotTop] : {std::pair{&price, pricePainter.plotTop()}, std::pair{&volume, volumePainter.plotTop()}}) {
        double lowest = 0;
        for (const PaintRecorder::Text& text : pane->texts) {
            if (text.pixelSize == 12)
                lowest = std::max(lowest, text.rect().bottom());
        }
        EXPECT_LE(lowest, plotTop);
        for (const PaintRecorder::Path& path : pane->paths) {
            for (const QPolygonF& polygon : path.polygons) {
                if (path.stroke.isValid() && polygon.size() >= 3 && !polygon.isClosed()) {
                    EXPECT_GT(polygon.boundingRect().top(), lowest) << "a line through the top line";
                }
            }
        }
    }
    // The per-cent item did not fit after the others: it stands on a line of its own, lower.
    const auto top = [&price](const QString& text) {
        for (const PaintRecorder::Text& t : price.texts)
            if (t.text == text)
                return t.topLeft.y();
        return -1.0;
    };
    EXPECT_GT(top(priceItems.at(3).text), top(priceItems.at(0).text));

    // The RSI pane's top line, at the trade screen's narrow widths: the whole line, then the
    // figure without its date, then nothing; never past the plot's right edge.
    const MinuteInfo last = info.list.constLast();
    const QString whole = MinuteChartTexts::rsiLine(last, kHongKongZone);
    const QString figure = MinuteChartTexts::rsiValue(last);
    for (const auto& [paneWidth, shown] : {std::pair{400.0, whole}, std::pair{240.0, figure}, std::pair{150.0, QString()}}) {
        PaintRecorder rsi(QSize(int(paneWidth), 150));
        {
            QPainter painter(&rsi);
            TZRSIPainter(minute_chart_view_test::paneInput(info)).paint(painter, QSizeF(paneWidth, 150));
        }
        QStringList tops;
        for (const PaintRecorder::Text& text : rsi.texts) {
            if (text.pixelSize != 12)
                continue;
            tops << text.text;
            EXPECT_LE(text.topLeft.x() + text.width, paneWidth - 60) << paneWidth << " " << text.text.toStdString();
        }
        EXPECT_EQ(tops, shown.isEmpty() ? QStringList() : QStringList{shown}) << paneWidth;
    }
}

TEST_F(MinuteChartView, TheRsiLineStartsAtTheEighthPoint)
{
    const QList<double> zigzag{10, 10.2, 10.1, 10.3, 10.2, 10.4, 10.3, 10.5, 10.4, 10.6, 10.5};
    const MinuteChartParamInfo eight = minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints(zigzag.first(8)));
    const MinuteChartParamInfo ten = minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints(zigzag.first(10)));
    const auto paint = [](const MinuteChartParamInfo& info) {
        return minute_chart_view_test::painted(QSize(330, 150), [&](QPainter& p) { TZRSIPainter(minute_chart_view_test::paneInput(info)).paint(p, QSizeF(330, 150)); });
    };
    const QImage few = paint(eight);
    EXPECT_FALSE(minute_chart_view_test::isBlank(few));  // border, grid, session times and top line
    EXPECT_EQ(minute_chart_view_test::rsiPixels(few), 0);
    EXPECT_GT(minute_chart_view_test::rsiPixels(paint(ten)), 20);
}

TEST_F(MinuteChartView, ThePanesSelectTheSamePointAndThePriceDotSitsOnIt)
{
    const MinuteChartParamInfo info = minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.3, 10.2, 10.4}), 10.0);
    const MinuteChartRange range = MinuteChartGeometry::range(info, 0.08);
    // Under slot 3: the cross line stands on slot 2 (09:32, price 10.3).
    const MinutePaneInput input = minute_chart_view_test::paneInput(info, true, 70 + 3 * 20 + 5);
    QList<double> told;
    MinutePaneInput telling = input;
    telling.onSelected = [&](const MinuteInfo& point) { told.append(point.price); };
    TZMinuteLinePainter price(telling, range.price, true);
    TZVolPainter volume(telling, range.maxVol);
    TZRSIPainter rsi(telling);
    const QImage priceImage = minute_chart_view_test::painted(QSize(330, 300), [&](QPainter& p) { price.paint(p, QSizeF(330, 300)); });
    minute_chart_view_test::painted(QSize(330, 120), [&](QPainter& p) { volume.paint(p, QSizeF(330, 120)); });
    minute_chart_view_test::painted(QSize(330, 150), [&](QPainter& p) { rsi.paint(p, QSizeF(330, 150)); });
    EXPECT_EQ(told, (QList<double>{10.3, 10.3, 10.3}));
    ASSERT_TRUE(price.selectedInfo() && volume.selectedInfo() && rsi.selectedInfo());
    EXPECT_EQ(price.selectedInfo()->time, volume.selectedInfo()->time);
    EXPECT_EQ(price.selectedInfo()->time, rsi.selectedInfo()->time);
    const double y = price.plotTop() + MinuteChartGeometry::valueToY(10.3, 300 - price.plotTop(), *range.price);
    EXPECT_EQ(priceImage.pixel(70 + 2 * 20 + 10, int(y)), TZChartConfig::dotColor);

    // Without the pointer nothing is selected and no dot is drawn.
    TZMinuteLinePainter still(minute_chart_view_test::paneInput(info), range.price, true);
    const QImage stillImage = minute_chart_view_test::painted(QSize(330, 300), [&](QPainter& p) { still.paint(p, QSizeF(330, 300)); });
    EXPECT_FALSE(still.selectedInfo());
    EXPECT_NE(stillImage.pixel(70 + 2 * 20 + 10, int(y)), TZChartConfig::dotColor);
}

TEST_F(MinuteChartView, OnePointerStateForTheThreePanes)
{
    TZMinuteLineChart chart;
    chart.setTimeZone(kHongKongZone);
    chart.resize(400, 570);
    chart.setParamInfo(minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 10.1, 10.2})));
    chart.show();
    drainEvents();
    EXPECT_EQ(chart.objectName(), QStringLiteral("minute_chart"));
    EXPECT_EQ(chart.paneRects().volume, QRectF(0, 300, 400, 120));

    // Entering does not hold x at the width; moving does.
    QEnterEvent enter(QPointF(450, 100), QPointF(450, 100), QPointF(450, 100));
    QApplication::sendEvent(&chart, &enter);
    EXPECT_TRUE(chart.isHover());
    EXPECT_EQ(chart.hoverX(), 450);
    const auto move = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    };
    move(QPointF(450, 100));
    EXPECT_EQ(chart.hoverX(), 400);
    // From the price pane into the RSI pane: still hovering, same x for all panes.
    move(QPointF(120, 500));
    EXPECT_TRUE(chart.isHover());
    EXPECT_EQ(chart.hoverX(), 120);

    // A new bundle keeps the pointer and recomputes the range.
    const double before = chart.range().price->maxValue;
    chart.setParamInfo(minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({10, 11})));
    EXPECT_TRUE(chart.isHover());
    EXPECT_GT(chart.range().price->maxValue, before);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.isHover());
}

TEST_F(MinuteChartView, AxisBandsFitTheWidestTexts)
{
    // Prices of nine characters, a move of more than 10 % and a volume in the ten millions: the
    // bands beside the plots widen until every axis text stands inside its pane, 5 px from the
    // plot. An everyday day keeps the 70 and 60 px bands.
    MinuteChartParamInfo wide =
        minuteBundle(minute_chart_view_test::kTenMinutes, minute_chart_view_test::tenMinutePoints({12345.678, 12500, 13456.789, 12100}), 12000.0);
    wide.decimals = 3;
    wide.list[2].volume = 29417600;
    const QSize size(700, 570);
    for (const auto& [info, widened] : {std::pair{wide, true}, std::pair{randomDay(kHongKongSessions, 368.4, 7, kHongKongZone), false}}) {
        SCOPED_TRACE(widened);
        TZMinuteLineChart chart;
        chart.setTimeZone(kHongKongZone);
        chart.resize(size);
        chart.setParamInfo(info);
        const MinuteBands bands = chart.bands();
        if (!widened) {
            EXPECT_EQ(bands, MinuteBands{});
            continue;
        }
        EXPECT_GT(bands.left, 70);
        EXPECT_GT(bands.right, 60);
        const MinutePaneRects rects = chart.paneRects();
        MinutePaneInput input = minute_chart_view_test::paneInput(info);
        input.bands = bands;
        PaintRecorder price(rects.price.size().toSize());
        PaintRecorder volume(rects.volume.size().toSize());
        {
            QPainter painter(&price);
            painter.setFont(chart.font());
            TZMinuteLinePainter(input, chart.range().price, true).paint(painter, rects.price.size());
        }
        {
            QPainter painter(&volume);
            painter.setFont(chart.font());
            TZVolPainter(input, chart.range().maxVol).paint(painter, rects.volume.size());
        }
        EXPECT_EQ(volume.textsOf(QStringLiteral("2941.76万")).size(), 1);
        EXPECT_EQ(price.textsOf(QStringLiteral("+12.14%")).size(), 1);
        int axisTexts = 0;
        for (const PaintRecorder* recorder : {&price, &volume}) {
            for (const PaintRecorder::Text& text : recorder->texts) {
                const double right = text.topLeft.x() + text.width;
                if (right <= bands.left - 5 + 0.01) {  // the price texts, right-aligned to the left band
                    ++axisTexts;
                    EXPECT_GE(text.topLeft.x(), 0) << text.text.toStdString();
                    EXPECT_NEAR(right, bands.left - 5, 0.01) << text.text.toStdString();
                } else if (text.topLeft.x() >= size.width() - bands.right) {
                    ++axisTexts;
                    EXPECT_NEAR(text.topLeft.x(), size.width() - bands.right + 5, 0.01) << text.text.toStdString();
                    EXPECT_LE(right, size.width()) << text.text.toStdString();
                }
            }
        }
        EXPECT_EQ(axisTexts, 3 + 3 + 2);
    }
}

TEST_F(MinuteChartView, WholeDaysInBothThemes)
{
    struct Day {
        const char* name;
        MinuteChartParamInfo info;
        MinuteChartOptions options;
    };
    MinuteChartOptions trade;
    trade.volHeight = 80;
    trade.rsiHeight = 100;
    trade.paddingRatio = 0.13;
    trade.showChange = false;
    const Day days[] = {
        {"hk", randomDay(kHongKongSessions, 368.4, 7, kHongKongZone), MinuteChartOptions()},
        {"us", randomDay(minute_chart_view_test::kUnitedStates, 187.32, 11, kHongKongZone, 3), trade},
    };
    for (const Day& day : days) {
        for (const bool light : {false, true}) {
            use(light, light);
            QWidget page;
            ThemeRole::set(&page, ThemeRole::page);
            page.resize(1000, 640);
            auto* layout = new QVBoxLayout(&page);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* chart = new TZMinuteLineChart(day.options);
            chart->setTimeZone(kHongKongZone);
            chart->setParamInfo(day.info);
            layout->addWidget(chart);
            page.show();
            drainEvents();
            // The pointer over the middle of the afternoon.
            const QPointF at(700, 200);
            QEnterEvent enter(at, at, chart->mapToGlobal(at));
            QApplication::sendEvent(chart, &enter);
            drainEvents();
            const QString name = QStringLiteral("minute_chart_%1_%2").arg(QString::fromLatin1(day.name),
                                                                          light ? QStringLiteral("light_en") : QStringLiteral("dark_zh"));
            EXPECT_TRUE(saveScreenshot(&page, name));
        }
    }
}
