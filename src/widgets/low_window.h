#pragma once

class QWidget;

// A size that gives way on a low window: what it is on a window kBelow pixels high or more, and
// what it comes down to below that (or, for the few that follow the room they are given, the two
// ends between which they move).
struct LowSize {
    int full = 0;
    int least = 0;
};

// A window lower than 900 pixels (the program's window on displays up to 1,440 x 900, a 1,280 x
// 720 display's and a 1,920 x 1,080 laptop's at 150 % among them): the screens stand their rows
// closer there, with their gaps and paddings down to what the text needs, so that every figure
// they show stays in sight without scrolling. Every size that gives way is in the table below,
// the one place the screens read them from.
class LowWindow final {
public:
    static constexpr int kBelow = 900;

    LowWindow() = delete;

    // Whether the window that holds `widget` is that low.
    static bool holds(const QWidget* widget);
    // `size` as the window that holds `widget` takes it.
    static int pick(const QWidget* widget, LowSize size);

    // The trade screen: the bar of its top tabs, the order panel's head (which joins the line of
    // the buy and sell tabs) and the record tabs.
    static constexpr LowSize kTradeTopBar{34, 28};
    static constexpr LowSize kTradePanelHead{32, 26};
    static constexpr LowSize kTradeRecordTabs{38, 30};
    // The buy and sell tabs: the room above them and under them, and their height.
    static constexpr LowSize kOrderTabsTop{10, 2};
    static constexpr LowSize kOrderTabsGap{20, 4};
    static constexpr LowSize kOrderTabs{30, 26};
    // The order form: the gap between its rows (anywhere between the two, as the room allows),
    // the gap between the rows of an algorithmic order, the quick quantities' and the margin
    // line's heights, and the room under the order button.
    static constexpr LowSize kOrderRowGap{18, 3};
    static constexpr LowSize kAlgoRowGap{10, 3};
    static constexpr LowSize kOrderParts{30, 24};
    static constexpr LowSize kOrderFigures{25, 18};
    static constexpr LowSize kOrderFoot{20, 6};
    // The order book, all alike as the room allows: its levels, its limit line, and the gaps
    // above the asks, around the first divider and above the second.
    static constexpr LowSize kBookLevel{30, 19};
    static constexpr LowSize kBookLimits{45, 24};
    static constexpr LowSize kBookGaps[] = {{5, 2}, {10, 4}, {15, 4}, {15, 4}};
    // History: its records' rows and one-line titles, its head's first line and each line it
    // stacks under it, and its notice at least (its own height, or the lines it wraps to, above
    // that).
    static constexpr LowSize kHistoryRow{32, 24};
    static constexpr LowSize kHistoryHead{44, 34};
    static constexpr LowSize kHistoryStackedLine{36, 30};
    static constexpr int kLeastHistoryNotice = 22;
    // The Mine page's account figures: the room above and below each column, the gap between its
    // rows, and the gap between a label and its value.
    static constexpr LowSize kFiguresEdge{8, 2};
    static constexpr LowSize kFiguresRowGap{6, 2};
    static constexpr LowSize kFiguresValueGap{4, 0};
    // The financing application: the gap between its rows, the room above and below its note,
    // above its button "申请" and under it.
    static constexpr LowSize kFinanceRowGap{12, 6};
    static constexpr LowSize kFinanceNoteGap{12, 8};
    static constexpr LowSize kFinanceButtonGap{16, 8};
    static constexpr LowSize kFinanceFoot{16, 8};
};
