// The candle information box: its texts and their colours.
#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kline_chart/candle_info_view.h"
#include "kline_chart/tz_chart_config.h"
#include "utils/translation/translator.h"

namespace {
namespace candle_info_view_test {

const QColor kUp = QColor::fromRgba(TZChartConfig::upColor);
const QColor kDown = QColor::fromRgba(TZChartConfig::dnColor);
const QColor kFlat = QColor::fromRgba(TZChartConfig::pColor);
const QColor kLabel = kDarkChartColors.text;

}  // namespace candle_info_view_test
}  // namespace

TEST(CandleInfoView, ChangeTextsAndColours)
{
    struct Case {
        const char* what;
        KLineInfo info;
        int decimals;
        double preClose;
        QString change;
        QString percent;
        QColor changeColor;
    };
    const Case cases[] = {
        {"first bar", priceBar(10, 10.5, 11, 9), 3, 0, "0.00", "0.00%", candle_info_view_test::kLabel},
        {"rise", priceBar(10, 10.5, 11, 9), 3, 10, "+0.500", "+5.00%", candle_info_view_test::kUp},
        {"fall", priceBar(10, 9.99, 10, 9.9), 2, 10, "-0.01", "-0.10%", candle_info_view_test::kDown},
        {"no change", priceBar(10, 10, 10, 10), 2, 10, "0.00", "0.00%", candle_info_view_test::kLabel},
        {"tiny fall keeps its sign", priceBar(10, 9.9996, 10, 9.9), 4, 10, "-0.0004", "-0.00%", candle_info_view_test::kDown},
    };
    for (const Case& c : cases) {
        const CandleInfoView view(c.info, c.decimals, c.preClose, kDarkChartColors);
        EXPECT_EQ(view.getRiseNum(), c.change) << c.what;
        EXPECT_EQ(view.getRisePercent(), c.percent) << c.what;
        EXPECT_EQ(view.getRiseNumColor(), c.changeColor) << c.what;
        const QList<CandleInfoView::Row> rows = view.rows();
        ASSERT_EQ(rows.size(), 6) << c.what;
        EXPECT_EQ(rows[4].value, c.change) << c.what;
        EXPECT_EQ(rows[5].value, c.percent) << c.what;
    }
}

TEST(CandleInfoView, PriceRows)
{
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    // A high equal to the previous close is in the label colour, a lower low in the fall colour.
    const QList<CandleInfoView::Row> rows = CandleInfoView(priceBar(10.02, 9.99, 10, 9.9), 2, 10, kDarkChartColors).rows();
    ASSERT_EQ(rows.size(), 6);
    const QStringList labels{"开盘：", "收盘：", "最高：", "最低：", "涨跌：", "涨跌幅："};
    const QStringList values{"10.02", "9.99", "10.00", "9.90", "-0.01", "-0.10%"};
    const QList<QColor> colors{candle_info_view_test::kUp, candle_info_view_test::kDown, candle_info_view_test::kLabel, candle_info_view_test::kDown, candle_info_view_test::kDown, candle_info_view_test::kDown};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i].label, labels[i]);
        EXPECT_EQ(rows[i].value, values[i]);
        EXPECT_EQ(rows[i].color, colors[i]) << labels[i].toStdString();
    }

    // The first bar of a list: every price in the flat colour, whatever the decimals.
    for (const CandleInfoView::Row& row : CandleInfoView(priceBar(10, 10.5, 11, 9), 3, 0, kDarkChartColors).rows().mid(0, 4))
        EXPECT_EQ(row.color, candle_info_view_test::kFlat);

    // Labels follow the language at the time they are shown. The change row spells the word out,
    // while the lists keep their short column title.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    const QList<CandleInfoView::Row> english = CandleInfoView(priceBar(10, 10.5, 11, 9), 2, 10, kDarkChartColors).rows();
    const QStringList englishLabels{"Open：", "Close：", "High：", "Low：", "Change：", "Chg%："};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(english[i].label, englishLabels[i]);
    EXPECT_EQ(Translator::tr(QStringLiteral("涨跌")), QStringLiteral("Chg"));
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));

    // Without a bar: the empty box.
    EXPECT_TRUE(CandleInfoView(std::nullopt, 2, 10, kDarkChartColors).rows().isEmpty());
}
