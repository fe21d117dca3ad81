// The K-line chart's zoom, scroll, pointer and index-type arithmetic.
#include <gtest/gtest.h>

#include "kline_chart/tz_k_line_chart_state.h"

namespace {
namespace k_line_chart_state_test {

TZKLineChartState sized(double width, qsizetype bars)
{
    TZKLineChartState state;
    state.takeFirstWidth(width, width);
    state.rebuild(bars);
    return state;
}

}  // namespace k_line_chart_state_test
}  // namespace

TEST(KLineChartState, WheelZoomSteps)
{
    TZKLineChartState state;
    for (int step = 0; step < 11; ++step)
        ASSERT_TRUE(state.wheel(-120));
    EXPECT_LT(state.scale(), 2.2);
    state.wheel(-120);  // the twelfth step gives 2.200000000000001, held at 2.2
    EXPECT_EQ(state.scale(), 2.2);
    state.wheel(-120);
    EXPECT_EQ(state.scale(), 2.2);
    EXPECT_EQ(state.lastScale(), 2.2);

    TZKLineChartState down;
    for (int step = 0; step < 5; ++step)
        down.wheel(120);
    EXPECT_EQ(down.scale(), 0.5000000000000001);  // kept: not below 0.5
    down.wheel(120);
    EXPECT_EQ(down.scale(), 0.5);
    // A wheel that did not move vertically counts as a step out.
    TZKLineChartState still;
    still.wheel(0);
    EXPECT_DOUBLE_EQ(still.scale(), 0.9);
}

TEST(KLineChartState, WheelAndPinchAreIgnoredWhileBusy)
{
    TZKLineChartState state = k_line_chart_state_test::sized(1000, 200);
    state.dragStart(std::nullopt);
    EXPECT_FALSE(state.wheel(-120));
    EXPECT_EQ(state.scale(), 1);
    state.pinchStart();
    EXPECT_FALSE(state.pinchUpdate(1.5));
    state.dragEnd();

    // A pinch while a mouse pointer is over a pane changes nothing either.
    state.lowerEnter(100);
    EXPECT_FALSE(state.pinchUpdate(1.5));
    EXPECT_EQ(state.scale(), 1);
    state.exit();
    EXPECT_TRUE(state.pinchUpdate(1.5));
    EXPECT_DOUBLE_EQ(state.scale(), 1.5);
    EXPECT_EQ(state.lastScale(), 1);  // until the pinch ends
    // A drag during the pinch does not scroll.
    EXPECT_FALSE(state.dragMove(50));
    state.pinchEnd();
    EXPECT_DOUBLE_EQ(state.lastScale(), 1.5);
    state.pinchStart();
    state.pinchUpdate(2);
    EXPECT_EQ(state.scale(), 2.2);
    state.pinchUpdate(0.1);
    EXPECT_EQ(state.scale(), 0.5);
}

TEST(KLineChartState, ScrollLimit)
{
    // 10 bars on a 1,000 px chart: the limit is below 0 and a drag scrolls nothing.
    TZKLineChartState few = k_line_chart_state_test::sized(1000, 10);
    EXPECT_EQ(few.maxScrollX(), -700);
    few.dragStart(std::nullopt);
    EXPECT_TRUE(few.dragMove(300));
    EXPECT_EQ(few.scrollX(), 0);

    TZKLineChartState many = k_line_chart_state_test::sized(1000, 200);
    EXPECT_EQ(many.maxScrollX(), 1200);
    many.dragStart(std::nullopt);
    many.dragMove(700);
    EXPECT_EQ(many.scrollX(), 700);
    many.dragMove(5000);
    EXPECT_EQ(many.scrollX(), 1200);
    many.dragMove(-300);
    EXPECT_EQ(many.scrollX(), 900);
    many.dragMove(-5000);
    EXPECT_EQ(many.scrollX(), 0);
    // The limit follows the zoom: fewer slots fit at zoom 2.
    many.dragEnd();
    many.wheel(-120);
    many.rebuild(200);
    EXPECT_DOUBLE_EQ(many.maxScrollX(), (200 - 90) * 11.0 + 200);
}

TEST(KLineChartState, PointerAndBoxSide)
{
    TZKLineChartState state;
    state.takeFirstWidth(std::nullopt, 1000);
    EXPECT_EQ(state.chartWidth(), 1000);
    EXPECT_EQ(state.chartLeft(), 0);
    state.takeFirstWidth(800, 1000);  // taken once only
    EXPECT_EQ(state.chartWidth(), 1000);

    state.candleEnter(37, 1000);
    EXPECT_TRUE(state.isHover());
    EXPECT_EQ(state.hoverX(), 37);
    state.candleMove(1400);
    EXPECT_EQ(state.hoverX(), 1000);
    // The lower panes take the left margin off the pointer.
    state.lowerMove(37);
    EXPECT_EQ(state.hoverX(), 27);
    state.lowerMove(1200);
    EXPECT_EQ(state.hoverX(), 1000);
    state.exit();
    EXPECT_FALSE(state.isHover());

    // The information box: at the right up to the middle, at the left beyond it.
    state.candleEnter(500, 1000);
    EXPECT_EQ(state.infoBoxLeft(1000), 1000 - 60 - 112);
    // A box widened by its rows keeps its right edge where it was.
    EXPECT_EQ(state.infoBoxLeft(1000, 150), 1000 - 60 - 150);
    state.candleMove(500.5);
    EXPECT_EQ(state.infoBoxLeft(1000), 10);

    // A requested width narrower than the window centres the chart in it.
    TZKLineChartState narrow;
    narrow.takeFirstWidth(800, 1000);
    EXPECT_EQ(narrow.chartLeft(), 100);
    narrow.candleEnter(137, 800);
    EXPECT_EQ(narrow.hoverX(), 37);
}

TEST(KLineChartState, TapsCycleTheIndexPane)
{
    TZKLineChartState state;
    const TZKLineVolType order[] = {TZKLineVolType::MACD, TZKLineVolType::KDJ, TZKLineVolType::BOLL,
                                    TZKLineVolType::RSI, TZKLineVolType::MACD};
    for (TZKLineVolType expected : order) {
        EXPECT_EQ(state.indexType(), expected);
        state.tapIndex();
    }
    EXPECT_EQ(tzKLineVolTypeText(TZKLineVolType::BOLL), QStringLiteral("TZKLineVolType.BOLL"));
}
