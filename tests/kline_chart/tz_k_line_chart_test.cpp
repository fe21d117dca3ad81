// The K-line chart control offscreen: the pointer, the wheel, drags and taps reach the state and
// the picture, and a 200-bar chart is written with each index pane in both themes for a person
// to look at (build/screenshots/k_line_chart_*.png, with 1.5x and 2x pictures of the dark one).
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/color/theme_utils.h"
#include "k_line_series.h"
#include "kline_chart/tz_k_line_chart.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/theme_role.h"

namespace {
namespace tz_k_line_chart_test {

constexpr QSize kChartSize(1200, 620);  // candle pane 350, volume 120, index 150

class KLineChartView : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLocalState();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        applyProgramTheme();
    }

    void TearDown() override
    {
        drainEvents();
        ThemeUtils::resetForTest();
        qApp->setStyleSheet(QString());
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        resetLocalState();
    }

    static void switchTo(bool light, bool english)
    {
        SPUtil::instance().setInt(light ? 1 : 2);
        ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(),
                               ThemeUtils::getLocalProfileAboutThemeData());
        Translator::setLocale(english ? QStringLiteral("en") : QStringLiteral("zh"),
                              english ? QStringLiteral("US") : QStringLiteral("CN"));
        drainEvents();
    }

    // A page in the theme's background holding a chart of `bars`, shown.
    struct Page {
        std::unique_ptr<QWidget> page;
        TZKLineChart* chart = nullptr;
    };
    static Page showChart(const QList<KLineInfo>& bars, int chartType = 6)
    {
        Page result;
        result.page = std::make_unique<QWidget>();
        ThemeRole::set(result.page.get(), ThemeRole::page);
        auto* layout = new QVBoxLayout(result.page.get());
        layout->setContentsMargins(0, 0, 0, 0);
        result.chart = new TZKLineChart(TZKLineChart::Options{});
        layout->addWidget(result.chart);
        result.page->resize(kChartSize);
        result.page->show();
        drainEvents();
        KLineChartParamInfo info;
        info.list = bars;
        info.decimals = 3;
        info.chartType = chartType;
        result.chart->setParamInfo(info);
        drainEvents();
        return result;
    }

    static void move(QWidget* widget, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void press(QWidget* widget, QPointF at, QEvent::Type type)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void wheel(QWidget* widget, QPointF at, int delta)
    {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    static void saveAtScale(QWidget* widget, double ratio, const QString& name)
    {
        QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget->render(&image);
        QDir().mkpath(QStringLiteral(ORBADESK_SCREENSHOT_DIR));
        const QString path = QStringLiteral(ORBADESK_SCREENSHOT_DIR "/") + name;
        image.save(path + QStringLiteral(".png"));
        // A corner at full size, where single device pixels can be seen.
        image.copy(QRect(QPoint(0, 0), QSize(500, 420) * ratio)).save(path + QStringLiteral("_corner.png"));
    }
};

TEST_F(KLineChartView, PointerWheelDragAndTap)
{
    const QList<KLineInfo> bars = walkSeries(200);
    Page shown = showChart(bars);
    TZKLineChart* chart = shown.chart;
    ASSERT_EQ(chart->size(), kChartSize);
    EXPECT_EQ(chart->state().maxScrollX(), (200 - 120) * 10 + 200);

    // The pointer at x = 37 over the candles: the cross line on slot 1, its bar in the box at the
    // right (the pointer is in the left half).
    move(chart, QPointF(37, 100));
    EXPECT_TRUE(chart->state().isHover());
    EXPECT_EQ(chart->state().hoverX(), 37);
    QImage picture = chart->grab().toImage();
    // The plot shows the bars that fit left of the axis band (60 px, wider for wide axis texts).
    const double band = chart->frame().rightBand(QSizeF(kChartSize), chart->state());
    const qsizetype first = 200 - static_cast<qsizetype>((1200 - 10 - band) / 10);
    ASSERT_TRUE(chart->state().selectedInfo());
    EXPECT_EQ(chart->state().selectedInfo()->time, bars.at(first + 1).time);
    EXPECT_EQ(chart->state().selectedPreClose(), bars.at(first).close);
    const KLineChartColors colors = KLineChartColors::fromTheme();
    EXPECT_EQ(picture.pixel(1200 - 60 - 112 + 100, 30 + 130), colors.infoBackground.rgba());
    EXPECT_EQ(picture.pixel(25, 5), colors.cross.rgba());  // the vertical cross line at x(1) = 25

    // In the volume pane the pointer loses the left margin.
    move(chart, QPointF(37, 400));
    EXPECT_EQ(chart->state().hoverX(), 27);
    leave(chart);
    EXPECT_FALSE(chart->state().isHover());

    // The wheel zooms over the candles only.
    wheel(chart, QPointF(600, 100), 120);
    EXPECT_DOUBLE_EQ(chart->state().scale(), 1.1);
    wheel(chart, QPointF(600, 400), 120);
    EXPECT_DOUBLE_EQ(chart->state().scale(), 1.1);
    wheel(chart, QPointF(600, 100), -120);
    EXPECT_DOUBLE_EQ(chart->state().scale(), 1.0);

    // A drag to the right brings older bars into view; it stops at the limit.
    press(chart, QPointF(600, 100), QEvent::MouseButtonPress);
    move(chart, QPointF(602, 100), Qt::LeftButton);
    EXPECT_FALSE(chart->state().isDrag());  // not yet a drag
    move(chart, QPointF(700, 100), Qt::LeftButton);
    EXPECT_TRUE(chart->state().isDrag());
    EXPECT_EQ(chart->state().scrollX(), 100);
    move(chart, QPointF(5000, 100), Qt::LeftButton);
    EXPECT_EQ(chart->state().scrollX(), chart->state().maxScrollX());
    press(chart, QPointF(5000, 100), QEvent::MouseButtonRelease);
    EXPECT_FALSE(chart->state().isDrag());
    // A drag that ends over the index pane is no tap.
    EXPECT_EQ(chart->state().indexType(), TZKLineVolType::MACD);

    // Taps on the index pane cycle it; a tap elsewhere does not.
    for (TZKLineVolType expected : {TZKLineVolType::KDJ, TZKLineVolType::BOLL, TZKLineVolType::RSI,
                                    TZKLineVolType::MACD}) {
        press(chart, QPointF(600, 560), QEvent::MouseButtonPress);
        press(chart, QPointF(600, 560), QEvent::MouseButtonRelease);
        EXPECT_EQ(chart->state().indexType(), expected);
    }
    press(chart, QPointF(600, 100), QEvent::MouseButtonPress);
    press(chart, QPointF(600, 100), QEvent::MouseButtonRelease);
    EXPECT_EQ(chart->state().indexType(), TZKLineVolType::MACD);

    // A new bundle keeps the zoom, the scroll and the index type.
    const double scroll = chart->state().scrollX();
    KLineChartParamInfo other;
    other.list = walkSeries(30);
    chart->setParamInfo(other);
    EXPECT_EQ(chart->state().scrollX(), scroll);
    // An empty list draws nothing; the box is empty while hovering.
    chart->setParamInfo(KLineChartParamInfo{});
    move(chart, QPointF(900, 100));
    picture = chart->grab().toImage();
    EXPECT_EQ(picture.pixel(20, 200), picture.pixel(1190, 600));
}

TEST_F(KLineChartView, FollowsAThemeSwitch)
{
    Page shown = showChart(walkSeries(200));
    const QPoint border(10, 200);  // the candle plot's left border
    const QRgb dark = shown.chart->grab().toImage().pixel(border);
    EXPECT_EQ(dark, KLineChartColors::fromTheme().border.rgba());
    switchTo(true, true);
    const QRgb light = shown.chart->grab().toImage().pixel(border);
    EXPECT_EQ(light, KLineChartColors::fromTheme().border.rgba());
    EXPECT_NE(light, dark);
}

TEST_F(KLineChartView, WideAxisTextsWidenTheBandOfEveryPane)
{
    // Prices of nine characters and a volume in the ten millions: the three plots end alike at
    // the widened band, and the texts right of them are whole (build/screenshots).
    QList<KLineInfo> bars = walkSeries(200);
    for (KLineInfo& bar : bars) {
        for (double* price : {&bar.open, &bar.close, &bar.high, &bar.low})
            *price *= 1000;
    }
    bars[190].volume = 29417600;
    TZDataUtil::calculate(bars);
    for (const auto& [light, english, name] :
         {std::tuple{false, false, "k_line_chart_wide_dark_zh"}, std::tuple{true, true, "k_line_chart_wide_light_en"}}) {
        switchTo(light, english);
        Page shown = showChart(bars);
        const double band = shown.chart->frame().rightBand(QSizeF(kChartSize), shown.chart->state());
        EXPECT_GT(band, 60);
        const QImage picture = shown.chart->grab().toImage();
        const QRgb border = KLineChartColors::fromTheme().border.rgba();
        const int right = static_cast<int>(1200 - band);
        for (int y : {200, 420, 560})  // candle, volume and index plots
            EXPECT_EQ(picture.pixel(right, y), border) << name << " y " << y;
        EXPECT_TRUE(saveScreenshot(shown.page.get(), QString::fromLatin1(name)));
    }
}

TEST_F(KLineChartView, ScreenshotsOfEachIndexPane)
{
    const QList<KLineInfo> bars = walkSeries(200);
    const TZKLineVolType types[] = {TZKLineVolType::MACD, TZKLineVolType::KDJ, TZKLineVolType::BOLL,
                                    TZKLineVolType::RSI};
    const char* names[] = {"macd", "kdj", "boll", "rsi"};
    for (const auto& [light, english, theme] : {std::tuple{false, false, "dark"}, std::tuple{true, true, "light"}}) {
        switchTo(light, english);
        Page shown = showChart(bars);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(shown.chart->state().indexType(), types[i]);
            // The pointer in the right half: the box at the left, the price tag at the left edge.
            move(shown.chart, QPointF(i % 2 == 0 ? 850 : 300, 200));
            const QString name = QStringLiteral("k_line_chart_%1_%2").arg(QLatin1String(names[i]), QLatin1String(theme));
            EXPECT_TRUE(saveScreenshot(shown.page.get(), name));
            if (!light && i == 0) {
                saveAtScale(shown.page.get(), 1.5, name + QStringLiteral("@1.5x"));
                saveAtScale(shown.page.get(), 2, name + QStringLiteral("@2x"));
            }
            press(shown.chart, QPointF(600, 560), QEvent::MouseButtonPress);
            press(shown.chart, QPointF(600, 560), QEvent::MouseButtonRelease);
        }
    }
}

}  // namespace tz_k_line_chart_test
}  // namespace
