/*
 * Keeps the lending-pool rows and their sort code in one state, which loading, sorting and
 * selection change in place. A successful load, a sort and a row click each call update() once the
 * state is changed, so the view can draw it again. Start-up and each EventRQChange run the same
 * load as the refresh button, and a click marks its row before stockChosen goes out.
 */
#include "pages/trade/trade_pool/trade_pool_logic.h"

#include <algorithm>

#include "common/sort_code.h"
#include "services/api/trade_info_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

TradePoolLogic::TradePoolLogic(QObject* parent)
    : BaseLogic(parent)
{
}

TradePoolLogic::~TradePoolLogic() = default;

void TradePoolLogic::onInit()
{
    getPoolList();
    m_streamOrder = ::subscribe<EventRQChange>(this, [this](const EventRQChange&) { getPoolList(); });
}

void TradePoolLogic::onClose()
{
    m_streamOrder.cancel();
}

void TradePoolLogic::getPoolList()
{
    TradeInfoApi::getTradePoolList(
        this,
        [this](const RespTradePoolList& reply) {
            // New row objects: the selection goes, and the rows come in reply order whatever the
            // sort icon still shows.
            m_state.rows = reply.data;
            if (m_state.rows.isEmpty())
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void TradePoolLogic::sortCode()
{
    m_state.sortType = SortCode::next(m_state.sortType, kCodeSort);
    const bool descending = m_state.sortType == kCodeSort;
    // Whole rows move, so the selected mark stays with its stock. Only sort code 1 compares
    // descending: codes B, A, C become C, B, A, and under 2 or 0 they become A, B, C.
    std::sort(m_state.rows.begin(), m_state.rows.end(), [descending](const TradePoolList& a, const TradePoolList& b) {
        return descending ? b.stockcode < a.stockcode : a.stockcode < b.stockcode;
    });
    update();
}

void TradePoolLogic::resetSelected(int index)
{
    for (int i = 0; i < m_state.rows.size(); ++i)
        m_state.rows[i].selected = i == index;
    update();
}

void TradePoolLogic::onPoolClick(int index)
{
    if (index < 0 || index >= m_state.rows.size())
        return;
    resetSelected(index);
    // A copy, so the code passed to stockChosen stays valid even if a connected slot replaces the
    // rows.
    const QString innerCode = m_state.rows.at(index).innercode;
    // A row the server sent without a contract code has no stock to load.
    if (innerCode.isEmpty()) {
        Console::print(QStringLiteral("pool row %1 has no innercode: nothing to load").arg(m_state.rows.at(index).stockcode));
        return;
    }
    Q_EMIT stockChosen(innerCode);
}
