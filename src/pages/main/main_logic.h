#pragma once

#include <optional>

#include <QDate>

#include "common/base_logic.h"
#include "kline_chart/quote_day_rule.h"
#include "pages/main/main_state.h"
#include "pages/main/manager_session_links.h"
#include "utils/eventbus/event_bus.h"

class FrameCoalescer;
class MainKeyRelay;
class NetworkWatch;
struct RepTradeOption;
struct StockInfo;
namespace HqMsg {
class YsHqInfo;
}

// The controller of the main window and the hub of the signed-in session: it loads the account
// state, the user, the bottom bar's indexes, the assets, the positions and the unread-notice
// flag, subscribes the quote feed, keeps the positions and the HKD totals live from the quotes,
// follows the network link and relays the hardware keys. Other screens find it by type and read
// its state.
class MainLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainLogic)
public:
    // Dialogs shown once the window is ready, opened through the Navigator.
    // Financing expiry: {"expireDate", "applyId"}.
    static inline const QString kFinanceRemindDialog = QStringLiteral("finance_remind");
    // Periodic data review: answers true once its one-click update succeeded.
    static inline const QString kPeriodicReviewDialog = QStringLiteral("periodic_review");
    // Periodic data review, the notice form: {"annualMark"}.
    static inline const QString kPeriodicReviewNoticeDialog = QStringLiteral("periodic_review_notice");
    // The quick-order dialog, modal; a tap outside does not close it. No argument.
    static inline const QString kQuickOrderDialog = QStringLiteral("quick_order");
    // The settings dialog, modal. No argument.
    static inline const QString kSettingDialog = QStringLiteral("setting");

    explicit MainLogic(QObject* parent = nullptr);
    ~MainLogic() override;

    const MainState& state() const { return m_state; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    void initAccountStateValue();
    void initUserInfo();
    void getUserInfo();
    void getUserTradeInfoList(bool withLoading);
    void getPositionList(qint64 ispush = 0, bool withLoading = false);
    void queryMarketSub();
    void subscribe();
    void getMessageList();
    void getStockMarketIndex();
    void updateStockMarketIndex(const HqMsg::YsHqInfo& quote);
    void subscribePosition();
    void calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote);
    void dynamicCalculationAssets();
    // The newest request's reply stands. Asked again in the background (`withLoading` false), the
    // list shows neither the loading indicator nor "暂无数据".
    void getOptionList(const RepTradeOption& request, bool withLoading = true);
    void updateOptionPrice(const HqMsg::YsHqInfo& quote);
    void switchTap(int page);
    void messageBtnClick();
    void order();
    void setting();
    void onStockDoubleClick(const StockInfo& stock);
    // A suggestion of the title bar's search: the stock opens on the stock page.
    void chooseSearchedStock(const StockInfo& stock);
    void onPositionClick(const StockPositionInfo& position);
    void unitAssetRefresh();
    void changeLanguage();
    void changeTheme();
    void checkAnnualState();
    // A change of the user's contacts in the settings: the session takes `user` and the stored row
    // and preferences are written from it, so dialogs that read the row see the change.
    void saveUser(const DBUser& user);

private:
    void showNetwork(bool networkUp);
    void showTradeLink(bool up);
    // Binds the routing keys of the indexes the bar shows, in place of the last ones.
    void bindIndexKeys();
    void oneClickUpdated();
    // The servers' time reached the accounts' day `day`: positions and assets of another day are
    // asked for again.
    void onAccountDay(const QDate& day);

    MainState m_state;
    ManagerSessionLinks m_links;
    NetworkWatch* m_network = nullptr;
    MainKeyRelay* m_keys = nullptr;
    // Quote bursts recompute the totals and redraw the position list once per frame.
    FrameCoalescer* m_totals = nullptr;
    // Index quotes redraw the bottom bar once per frame, however many arrive.
    FrameCoalescer* m_indexBar = nullptr;
    // The accounts' day the positions were last asked for on; none while the servers' time was
    // not known then, when the steady time of the request tells it once that time is known.
    std::optional<QDate> m_positionsDay;
    qint64 m_positionsAskedAt = 0;
    // Counts the option list requests sent.
    quint64 m_optionListTag = 0;
    // Which live quotes the index bar takes.
    QuoteDayRule m_quoteDays;
    EventSubscription m_streamMarket;
    EventSubscription m_streamMessage;
    EventSubscription m_streamJumpPageView;
    EventSubscription m_streamAsset;
    EventSubscription m_streamTradeLost;
    EventSubscription m_streamTradeBack;
    EventSubscription m_streamMQConnect;
    EventSubscription m_streamMQDisconnect;
    EventSubscription m_streamTheme;
    EventSubscription m_streamLanguage;
    EventSubscription m_streamAccountDay;
};
