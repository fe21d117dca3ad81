#include "pages/trade/trade_history/order_hz_record_logic.h"

#include "pages/trade/trade_history/history_export.h"
#include "services/api/trade_info_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

OrderHzRecordLogic::OrderHzRecordLogic(QObject* parent)
    : BaseLogic(parent)
{
    m_state.startDate = m_defaultRange.end();
    m_state.endDate = m_state.startDate;
}

OrderHzRecordLogic::~OrderHzRecordLogic() = default;

void OrderHzRecordLogic::onInit()
{
    // Sides and statuses are the server's words in the session's language: the rows of the last
    // query are asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { getOrderHzList(false); });
    m_stream = ::subscribe<EventPositionRefresh>(this, [this](const EventPositionRefresh&) {
        // The push closes a loading indicator that is showing, nothing else: a dialog the user has
        // open, or a toast, stays.
        Overlay& overlay = Overlay::current();
        if (overlay.isLoadingShown())
            overlay.dismissLoading();
        getOrderHzList(false);
    });
    getOrderHzList(true);
}

void OrderHzRecordLogic::onReady()
{
    m_defaultRange.shown();
}

void OrderHzRecordLogic::defaultRangeMoved(const QString& day)
{
    m_state.startDate = day;
    m_state.endDate = day;
    update();
    getOrderHzList(false);
}

void OrderHzRecordLogic::onClose()
{
    m_stream.cancel();
    m_streamLanguage.cancel();
}

void OrderHzRecordLogic::query(const QString& nameOrCode, const QString& startDate, const QString& endDate)
{
    m_defaultRange.picked();
    m_state.nameOrCode = nameOrCode;
    m_state.startDate = startDate;
    m_state.endDate = endDate;
    getOrderHzList(true);
}

void OrderHzRecordLogic::exportRecords(const QString& nameOrCode, const QString& startDate, const QString& endDate) const
{
    HistoryExport::open(HistoryExport::kSummaryPath, nameOrCode, startDate, endDate);
}

void OrderHzRecordLogic::getOrderHzList(bool withLoading)
{
    // Without a signed-in trade account nothing is asked and the rows stay.
    if (!DBManager::getInstance().isStockLogin())
        return;
    const DBUser user = DBManager::getInstance().getUser();
    const ReqStockOrderHzList request{m_state.startDate, m_state.endDate, m_state.nameOrCode,
                                      QString::number(user.userId.value_or(0))};
    TradeInfoApi::getHzOrderDealList(
        this, request,
        [this, withLoading](const std::optional<QList<StockHzInfoModel>>& data) {
            // Emptied and refilled in one step, so rows of two replies never mix.
            m_state.rows = data.value_or(QList<StockHzInfoModel>{});
            if (!data && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, withLoading);
}
