#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/stock_universe.h"
#include "kline_chart/stock_chart_state.h"
#include "pages/trade/trade_tabs.h"

// What the trade screen shows: its tab lists and selections, whether the upper area is hidden,
// and the chosen stock with the inputs of its chart (the chart fields are the stock page's).
struct TradeState : StockChartState {
    // Parts of the screen that `changed` names; "" is the whole screen.
    static inline const QString kPartTabs = QStringLiteral("trade_tabs");              // top, bottom and option tabs
    static inline const QString kPartQuote = QStringLiteral("trade_quote");            // the quote head
    static inline const QString kPartChart = QStringLiteral("trade_chart");            // either chart model
    static inline const QString kPartChartTabs = QStringLiteral("trade_chart_tabs");   // chart tab selection
    static inline const QString kPartExpanded = QStringLiteral("trade_expanded");      // upper area hidden or shown
    static inline const QString kPartFocus = QStringLiteral("trade_watch_focus");      // the watch list takes the keys

    // True while page 3 of the main window shows; quotes are handled only then.
    bool isShowing = false;
    // The stock of the chart panel: the universe's own record, so the live fields written into it
    // are seen by the forms too. None until the first choice.
    StockRef stockInfo;

    // The bottom tabs by the user's flags: titles (translation keys) and pages, one per title.
    QStringList listTitles;
    QList<TradeTabPage> listPages;
    int listSelectedType = 0;
    // The page the bottom page view shows.
    int listPage = 0;
    // Goes up at every configuration of the tabs: the view then makes fresh pages.
    int listGeneration = 0;

    QStringList topTitles{QStringLiteral("证券交易"), QStringLiteral("期权交易")};
    int topIndex = 0;  // 0 securities, 1 options

    QStringList optionTitles;
    QList<TradeTabPage> optionPages;
    int optionSelectedType = 0;

    // True while the order panel and the chart are hidden and the bottom tabs take the height.
    bool listExpanded = false;
    // The algorithmic order whose child orders the orders tab is asked to show; back to 0 one
    // second after the jump.
    int skipAlgorithmId = 0;
};
