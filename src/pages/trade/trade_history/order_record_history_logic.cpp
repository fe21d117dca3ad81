#include "pages/trade/trade_history/order_record_history_logic.h"

#include "pages/trade/trade_history/history_export.h"
#include "services/api/trade_info_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

OrderRecordHistoryLogic::OrderRecordHistoryLogic(QObject* parent)
    : BaseLogic(parent)
{
    m_state.startDate = m_defaultRange.end();
    m_state.endDate = m_state.startDate;
}

OrderRecordHistoryLogic::~OrderRecordHistoryLogic() = default;

void OrderRecordHistoryLogic::onInit()
{
    // Sides and statuses are the server's words in the session's language: the rows of the last
    // query are asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { getOrderRecordList(false); });
    m_stream = ::subscribe<EventOrderRefresh>(this, [this](const EventOrderRefresh&) {
        // The push closes a loading indicator that is showing, nothing else: a dialog the user has
        // open, or a toast, stays.
        Overlay& overlay = Overlay::current();
        if (overlay.isLoadingShown())
            overlay.dismissLoading();
        getOrderRecordList(false);
    });
    getOrderRecordList(false);
}

void OrderRecordHistoryLogic::onReady()
{
    m_defaultRange.shown();
}

void OrderRecordHistoryLogic::defaultRangeMoved(const QString& day)
{
    m_state.startDate = day;
    m_state.endDate = day;
    update();
    getOrderRecordList(false);
}

void OrderRecordHistoryLogic::onClose()
{
    m_stream.cancel();
    m_streamLanguage.cancel();
}

void OrderRecordHistoryLogic::query(const QString& nameOrCode, const QString& startDate, const QString& endDate)
{
    m_defaultRange.picked();
    m_state.nameOrCode = nameOrCode;
    m_state.startDate = startDate;
    m_state.endDate = endDate;
    getOrderRecordList(true);
}

void OrderRecordHistoryLogic::exportRecords(const QString& nameOrCode, const QString& startDate, const QString& endDate) const
{
    HistoryExport::open(HistoryExport::kOrderPath, nameOrCode, startDate, endDate);
}

void OrderRecordHistoryLogic::getOrderRecordList(bool withLoading)
{
    // Without a signed-in trade account nothing is asked and the rows stay.
    if (!DBManager::getInstance().isStockLogin())
        return;
    ReqStockOrderList request;
    request.cancel = 1;
    request.type = 2;
    request.startDate = m_state.startDate;
    request.endDate = m_state.endDate;
    request.codeOrname = m_state.nameOrCode;
    TradeInfoApi::getTradeOrderList(
        this, request,
        [this, withLoading](const RespStockOrderList& reply) {
            m_state.rows = reply.data;
            if (m_state.rows.isEmpty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, withLoading);
}
