#include "pages/trade/trade_history/order_deal_history_logic.h"

#include "pages/trade/trade_history/history_export.h"
#include "services/api/trade_info_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

OrderDealHistoryLogic::OrderDealHistoryLogic(QObject* parent)
    : BaseLogic(parent)
{
    m_state.startDate = m_defaultRange.end();
    m_state.endDate = m_state.startDate;
}

OrderDealHistoryLogic::~OrderDealHistoryLogic() = default;

void OrderDealHistoryLogic::onInit()
{
    // Sides and statuses are the server's words in the session's language: the rows of the last
    // query are asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { getOrderDealList(false); });
    m_stream = ::subscribe<EventPositionRefresh>(this, [this](const EventPositionRefresh&) {
        // The push closes a loading indicator that is showing, nothing else: a dialog the user has
        // open, or a toast, stays.
        Overlay& overlay = Overlay::current();
        if (overlay.isLoadingShown())
            overlay.dismissLoading();
        getOrderDealList(false);
    });
    getOrderDealList(true);
}

void OrderDealHistoryLogic::onReady()
{
    m_defaultRange.shown();
}

void OrderDealHistoryLogic::defaultRangeMoved(const QString& day)
{
    m_state.startDate = day;
    m_state.endDate = day;
    update();
    getOrderDealList(false);
}

void OrderDealHistoryLogic::onClose()
{
    m_stream.cancel();
    m_streamLanguage.cancel();
}

void OrderDealHistoryLogic::query(const QString& nameOrCode, const QString& startDate, const QString& endDate)
{
    m_defaultRange.picked();
    m_state.nameOrCode = nameOrCode;
    m_state.startDate = startDate;
    m_state.endDate = endDate;
    getOrderDealList(true);
}

void OrderDealHistoryLogic::exportRecords(const QString& nameOrCode, const QString& startDate, const QString& endDate) const
{
    HistoryExport::open(HistoryExport::kDealPath, nameOrCode, startDate, endDate);
}

void OrderDealHistoryLogic::getOrderDealList(bool withLoading)
{
    // Without a signed-in trade account nothing is asked and the rows stay.
    if (!DBManager::getInstance().isStockLogin())
        return;
    const ReqStockOrderDealList request{m_state.startDate, m_state.endDate, m_state.nameOrCode};
    TradeInfoApi::getOrderDealList(
        this, request,
        [this, withLoading](const RespStockOrderDealList& reply) {
            m_state.rows = reply.data;
            if (m_state.rows.isEmpty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, withLoading);
}
