#pragma once

#include <QString>

// The head of the history tab: the sub-tab, the name/code text and the date range.
struct TradeHistoryState {
    // The sub-tab shown: 0 deal records, 1 deal summary, 2 order records.
    int historyListType = 0;
    // The sub-tab last chosen, which the export follows.
    int listType = 0;
    // The name/code field; the tab never clears it.
    QString nameOrCode;
    // yyyy-MM-dd texts, always set together; the market's day when the tab starts and on each
    // switch.
    QString startDate;
    QString endDate;
    // The notice line above the head: 26 at the start, 28 on the deal lists, 0 (hidden) on the
    // order records.
    int bannerHeight = 26;
};
