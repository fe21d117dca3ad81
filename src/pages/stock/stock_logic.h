#pragma once

#include <QMetaObject>
#include <QString>
#include <QTimeZone>

#include "common/base_logic.h"
#include "common/quote_panel_source.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/stock_chart_loader.h"
#include "pages/stock/stock_state.h"
#include "utils/eventbus/event_bus.h"

namespace HqMsg {
class YsHqInfo;
}
struct EventChooseStock;
struct EventPageViewChange;

// The controller of the stock page (page 2): which stock is shown, its snapshot, watch-list
// membership, sessions and chart data, and the live quotes that move them. It lives for the whole
// run and hears quotes while the page is hidden; loads wait until the page is shown.
class StockLogic final : public BaseLogic, public QuotePanelSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockLogic)
public:
    explicit StockLogic(QObject* parent = nullptr);
    ~StockLogic() override;

    const StockState& state() const { return m_state; }

    // QuotePanelSource
    const StockInfo* panelStock() const override { return m_state.stock ? &*m_state.stock : nullptr; }
    bool panelDelayed() const override { return m_state.showDelay; }
    const QList<StockDetailInfo>& panelDetails() const override { return m_state.detailList; }
    quint64 panelDetailsAdded() const override { return m_state.detailAdded; }

    void onInit() override;
    void onClose() override;

    // The zone that quote stamps and chart times are read in; the computer's own by default.
    void setTimeZone(const QTimeZone& zone) { m_feed.setZone(zone); }

    // Shows `stock`; the one already shown again only with `reload`.
    void onStockClick(const StockInfo& stock, bool isIndex = false, bool reload = false);
    void reload(bool isIndex);
    void getStockTick(const QString& innerCode);
    void isStockOptional();
    void isOptionalBtnClick();
    void addStockOptional();
    void deleteStockOptional();
    void initDelay();
    void handleMarket(const HqMsg::YsHqInfo& quote);
    void showOptionalListBtnClick();
    void showStockDetailBtnClick();
    void fullScreenBtnClick();
    void changeLanguage();

    // Selects chart tab `tab` (0 minute chart, 1 to 6 K-lines) and requests its data.
    void changeKChartType(int tab);
    void getKLineData(int klineType);
    void getMinuteData();
    void getTradeTime();

private:
    void onChooseStock(const EventChooseStock& event);
    void onPageView(const EventPageViewChange& event);
    void onMQConnected();
    // Binds the quote key of the shown stock; the feed ignores a key it has.
    void addShownKey();
    void changeMembership(bool add);

    StockState m_state;
    StockChartFeed m_feed;
    // The snapshot, sessions and chart data, each dropped when it comes back too late; the
    // membership requests are tagged by it too.
    StockChartLoader m_chart{*this, m_state, m_feed, [this] { return m_state.stock ? &*m_state.stock : nullptr; },
                             QStringLiteral("stock"), {StockState::kPartQuote, StockState::kPartChart}};
    bool m_unreadableTimeLogged = false;
    EventSubscription m_streamMarket;
    EventSubscription m_streamChooseStock;
    EventSubscription m_streamPageView;
    EventSubscription m_streamMQConnected;
    EventSubscription m_streamLanguage;
    QMetaObject::Connection m_keysCleared;
};
