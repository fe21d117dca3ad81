#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/controls/btn_info.h"
#include "kline_chart/stock_chart_state.h"
#include "services/bean/quote_models.h"
#include "services/bean/stock_info.h"

// What the stock page shows: one stock or index, its live figures, the tick list and the models
// of the minute and K-line charts.
struct StockState : StockChartState {
    // The tick list keeps the newest rows only; older deals scroll out at the bottom.
    static constexpr qsizetype kMaxDetailRows = 500;

    // Parts of the page that `changed` names; "" is the whole page.
    static inline const QString kPartQuote = QStringLiteral("stock_quote");      // head figures, book, summary
    static inline const QString kPartDetail = QStringLiteral("stock_detail");    // tick list
    static inline const QString kPartChart = QStringLiteral("stock_chart");      // either chart model
    static inline const QString kPartTabs = QStringLiteral("stock_tabs");        // tab titles and selection
    static inline const QString kPartButtons = QStringLiteral("stock_buttons");  // panel and membership buttons
    static inline const QString kPartDelay = QStringLiteral("stock_delay");      // delayed-quote badge

    std::optional<StockInfo> stock;
    bool isActive = false;
    // The deals of one trading day, newest first, at most kMaxDetailRows.
    QList<StockDetailInfo> detailList;
    // The trading day of `detailList`: none until a quote with a readable stamp came since it was
    // emptied for another stock. A quote of a later day empties it.
    QDate detailDay;
    // Rows ever put at the front of the list, also before it was emptied: a view that saw `n` of
    // them inserts the newest `detailAdded - n` rows (at most the list's length) and drops those
    // past the list's end instead of rebuilding, which holds across an emptied list too.
    quint64 detailAdded = 0;
    BtnInfo showOptionalListBtn;
    BtnInfo showStockDetailBtn;
    BtnInfo isOptionalBtn;
    BtnInfo fullScreenBtn;
    bool showDelay = false;
};
