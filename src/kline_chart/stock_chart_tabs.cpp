/*
 * Maps a tab number and tab set to titles, server period codes and period keys through one table
 * indexed by tab. Lookups other than the titles go through isKLineTab(), so the minute tab and
 * numbers out of range give 0 and never index the table. Two small rules beside it derive the
 * business type and the price decimals from a stock's type.
 */
#include "kline_chart/stock_chart_tabs.h"

#include <array>

#include "utils/translation/translator.h"

namespace {
namespace stock_chart_tabs {

struct Tab {
    const char* stockTitle;
    int stockType;
    const char* indexTitle;
    int indexType;
    int indexKey;
};

// klineType of the stock set, then of the index set; the stock set's key is the tab itself.
constexpr std::array<Tab, StockChartTabs::kTabCount> kTabs{{
    {"分时", 0, "分时", 0, 0},
    {"1分钟", 1, "1分钟", 1, 1},
    {"5分钟", 5, "30分钟", 30, 4},
    {"10分钟", 10, "1小时", 60, 5},
    {"30分钟", 30, "日K", 24, 6},
    {"1小时", 60, "周K", 168, 6},
    {"日K", 24, "月K", 720, 6},
}};

// The quote server's klineType of day bars.
constexpr int kDayKlineType = 24;

bool isKLineTab(int tab)
{
    return tab > StockChartTabs::kMinuteTab && tab < StockChartTabs::kTabCount;
}

}  // namespace stock_chart_tabs
}  // namespace

QStringList StockChartTabs::titles(bool isIndex)
{
    QStringList titles;
    for (const stock_chart_tabs::Tab& tab : stock_chart_tabs::kTabs)
        titles.append(Translator::tr(QString::fromUtf8(isIndex ? tab.indexTitle : tab.stockTitle)));
    return titles;
}

int StockChartTabs::klineType(int tab, bool isIndex)
{
    if (!stock_chart_tabs::isKLineTab(tab))
        return 0;
    return isIndex ? stock_chart_tabs::kTabs[tab].indexType : stock_chart_tabs::kTabs[tab].stockType;
}

// Index tab 2 shows 30-minute bars, so its key is 4, the stock set's 30-minute tab.
int StockChartTabs::periodKey(int tab, bool isIndex)
{
    if (!stock_chart_tabs::isKLineTab(tab))
        return 0;
    return isIndex ? stock_chart_tabs::kTabs[tab].indexKey : tab;
}

// Compares the server code, not the key: index tabs 4, 5 and 6 all have key 6, but only tab 4 has
// code 24.
bool StockChartTabs::isDayTab(int tab, bool isIndex)
{
    return klineType(tab, isIndex) == stock_chart_tabs::kDayKlineType;
}

int StockChartTabs::businessType(int stockType)
{
    switch (stockType) {
    case 1:
        return 5;
    case 3:
        return 2;
    default:
        return 6;
    }
}

int StockChartTabs::chartDecimals(int type, int stockType)
{
    // Checked first, so it also overrides the 2 decimals of type 3.
    if (stockType == 6)
        return 3;
    return type == 3 ? 2 : 3;
}
