#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;

// How a window lays its screens out: as drawn, or denser on a window lower than
// LowWindow::kBelow.
enum class Density {
    Full,
    Low,
};

// A size that gives way on a low window: what it is on a window LowWindow::kBelow pixels high or
// more, and what it comes down to below that.
struct LowSize {
    int full = 0;
    int least = 0;

    constexpr int at(Density density) const { return density == Density::Low ? least : full; }
};

// A size that follows the room it is given, whatever the window's density: anywhere between its
// two ends, the most where there is room for it.
struct ElasticSize {
    int most = 0;
    int least = 0;
};

// The density of one window. A window lower than 900 pixels (the program's window on displays up
// to 1,440 x 900, a 1,280 x 720 display's and a 1,920 x 1,080 laptop's at 150 % among them) is
// low: the screens stand their rows closer there, with their gaps and paddings down to what the
// text needs, so that every figure they show stays in sight without scrolling. The density is
// decided here, once, when the window's size changes, and told to the views that follow it
// (DensityFollower); a view never measures the window itself. Every size that gives way with the
// density is in the table below, the one place the screens read them from; the sizes that follow
// their room instead are in ElasticSizes.
class LowWindow final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LowWindow)
public:
    static constexpr int kBelow = 900;

    // The density of the top-level `window`, made with it on first asking.
    static LowWindow* of(QWidget* window);
    // The density of a window `height` pixels high.
    static Density forHeight(int height);

    ~LowWindow() override;

    Density density() const { return m_density; }

    // The trade screen: the bar of its top tabs, the order panel's head (which joins the line of
    // the buy and sell tabs) and the record tabs.
    static constexpr LowSize kTradeTopBar{34, 28};
    static constexpr LowSize kTradePanelHead{32, 26};
    static constexpr LowSize kTradeRecordTabs{38, 30};
    // The buy and sell tabs: the room above them and under them, and their height.
    static constexpr LowSize kOrderTabsTop{10, 2};
    static constexpr LowSize kOrderTabsGap{20, 4};
    static constexpr LowSize kOrderTabs{30, 26};
    // The order form: the gap between the rows of an algorithmic order, the quick quantities' and
    // the margin line's heights, and the room under the order button.
    static constexpr LowSize kAlgoRowGap{10, 3};
    static constexpr LowSize kOrderParts{30, 24};
    static constexpr LowSize kOrderFigures{25, 18};
    static constexpr LowSize kOrderFoot{20, 6};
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

Q_SIGNALS:
    // The window's size changed across kBelow.
    void densityChanged(Density density);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LowWindow(QWidget* window);

    QWidget* m_window = nullptr;
    Density m_density = Density::Full;
};

// The sizes that move between their two ends as the room allows, on any window: they are fitted to
// the height their area is given, not to the window's density.
struct ElasticSizes final {
    // The gap between the order form's rows.
    static constexpr ElasticSize kOrderRowGap{18, 3};
    // The order book, all alike: its levels, its limit line, and the gaps above the asks, around
    // the first divider and above the second.
    static constexpr ElasticSize kBookLevel{30, 19};
    static constexpr ElasticSize kBookLimits{45, 24};
    static constexpr ElasticSize kBookGaps[] = {{5, 2}, {10, 4}, {15, 4}, {15, 4}};
};

// A view's share of its window's density. The view is laid out for a full window when built; it
// is told (`refit`) once when it is shown in a window of another density than it was last told,
// and once on each change of that window's density, never on a resize within one density. What
// it does on other occasions (a new state, a restyle) reads the density it was last told here.
class DensityFollower final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DensityFollower)
public:
    // A child of `view`.
    DensityFollower(QWidget* view, std::function<void(Density)> refit);
    ~DensityFollower() override;

    Density density() const { return m_density; }
    bool isLow() const { return m_density == Density::Low; }
    // `size` at the density last told.
    int pick(LowSize size) const { return size.at(m_density); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the window the view is shown in now, and tells the view its density if that differs.
    void follow();
    void tell(Density density);

    QWidget* m_view = nullptr;
    std::function<void(Density)> m_refit;
    QPointer<LowWindow> m_window;
    QMetaObject::Connection m_connection;
    Density m_density = Density::Full;
};
