#pragma once

#include <QString>
#include <QTimeZone>

#include "common/base_logic.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/stock_chart_loader.h"
#include "pages/trade/trade_state.h"
#include "utils/eventbus/event_bus.h"

namespace HqMsg {
class YsHqInfo;
}
struct EventPageViewChange;

// The controller of the trade screen (page 3): which bottom tabs the user has, which of them
// shows, the stock chosen anywhere on the screen (handed to the form on show and to the chart),
// and the chart half: snapshot, sessions, minute and K-line data of that stock, kept live from
// the quote feed while the screen shows.
class TradeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeLogic)
public:
    static constexpr int kTradePage = 3;
    static constexpr int kOrdersTab = 1;
    static constexpr int kWatchClickDelayMs = 100;
    static constexpr int kSkipResetMs = 1000;

    explicit TradeLogic(QObject* parent = nullptr);
    ~TradeLogic() override;

    const TradeState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Reads the stored user and rebuilds the bottom and option tab lists.
    void configureRQType();
    void changeListType(int index);
    void changeTopType(int index);
    void changeOptionListType(int index);
    // Hides or shows the upper area.
    void changeTradeTypeList();
    // A stock chosen on this screen: to the form on show and to the chart. A code the stock
    // universe lacks is ignored.
    void clickOptionList(const QString& innerCode);
    // A tap on a row of the compact watch list: chosen after a short wait, then selected there.
    void watchListClick(const QString& innerCode);
    // A double tap opens the stock on the stock page.
    void watchListDoubleClick(const StockInfo& stock);

    // The chart half.
    void onStockClick(const StockRef& stock, bool reload = false);
    void reload();
    void changeKChartType(int index);
    void getKLineData(int klineType);
    void getMinuteData();
    void getTradeTime();
    void getStockTick(const QString& innerCode);
    void handleMarket(const HqMsg::YsHqInfo& quote);

    // The zone that quote stamps and chart times are read in; the computer's own by default.
    void setTimeZone(const QTimeZone& zone) { m_feed.setZone(zone); }

private:
    void onPageView(const EventPageViewChange& event);
    void onSkipToOrderPage(int algorithmId);
    // The bottom page view moved to `index`: the record tabs hear which one shows.
    void showListPage(int index);
    void addShownKey();

    TradeState m_state;
    StockChartFeed m_feed;
    // Late replies of another stock or chart tab are dropped by their tags.
    StockChartLoader m_chart{*this, m_state, m_feed, [this] { return m_state.stockInfo.get(); }, QStringLiteral("trade"),
                             {TradeState::kPartQuote, TradeState::kPartChart}};
    EventSubscription m_streamMarket;
    EventSubscription m_streamPageView;
    EventSubscription m_streamAlgorithmSwitch;
    EventSubscription m_streamSkipToOrderView;
    EventSubscription m_streamMQConnected;
    QMetaObject::Connection m_keysCleared;
};
