/*
 * Keeps the state of the history tab's head and passes its queries and exports on to the three
 * list controllers. The head's text, range and sub-tab live in one state, which the setters change
 * and the view reads after update(). A query or export looks up the matching controller by type
 * and passes it the same text and range, so this class loads no records itself. The default range
 * moves with the market's day until a range is picked.
 */
#include "pages/trade/trade_history/trade_history_logic.h"

#include <QDate>

#include "common/controller_registry.h"
#include "common/date_range_choice.h"
#include "common/market_clock.h"
#include "pages/trade/trade_history/order_deal_history_logic.h"
#include "pages/trade/trade_history/order_hz_record_logic.h"
#include "pages/trade/trade_history/order_record_history_logic.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"

TradeHistoryLogic::TradeHistoryLogic(QObject* parent)
    : BaseLogic(parent)
{
    // m_defaultRange is initialised in the class, so it is ready before this body runs.
    m_state.startDate = m_defaultRange.end();
    m_state.endDate = m_state.startDate;
}

TradeHistoryLogic::~TradeHistoryLogic() = default;

void TradeHistoryLogic::onReady()
{
    m_defaultRange.shown();
}

// Calls queryShownList() and not query(), whose focusRequested() would take the keyboard from a
// user typing in the name/code field.
void TradeHistoryLogic::defaultRangeMoved(const QString& day)
{
    m_state.startDate = day;
    m_state.endDate = day;
    update();
    queryShownList();
}

void TradeHistoryLogic::onInit()
{
    m_streamPageView = ::subscribe<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& event) {
        // An absent switch counts as off.
        const bool algorithmShown = DBManager::getInstance().getUser().algorithmState.value_or(2) == 1;
        if (isHistoryPage(event.page, algorithmShown))
            Q_EMIT focusRequested();
    });
}

void TradeHistoryLogic::onClose()
{
    m_streamPageView.cancel();
}

bool TradeHistoryLogic::isHistoryPage(double page, bool algorithmShown)
{
    // The history tab sits one place further on when the algorithm page is shown: 3 with it, 2
    // without.
    return algorithmShown ? page == 3 : page == 2;
}

void TradeHistoryLogic::changeHistoryListType(int type)
{
    // This check keeps the type within 0 to 2, which the view relies on when it indexes its pages
    // by it.
    if (type < 0 || type > 2 || type == m_state.historyListType)
        return;
    m_state.historyListType = type;
    m_state.startDate = DateRange::text(MarketClock::calendarDay());
    m_state.endDate = m_state.startDate;
    m_state.listType = type;
    // The height also acts as a switch: 0 for the order records makes the view hide the notice.
    m_state.bannerHeight = type == 2 ? 0 : 28;
    update();
}

void TradeHistoryLogic::setNameOrCode(const QString& text)
{
    // No update() here, because the text comes from the field that already shows it.
    m_state.nameOrCode = text;
}

void TradeHistoryLogic::query()
{
    Q_EMIT focusRequested();
    queryShownList();
}

void TradeHistoryLogic::queryShownList()
{
    const ControllerRegistry& registry = ControllerRegistry::instance();
    // A controller that is not registered is skipped without a message. The default branch serves
    // type 2.
    switch (m_state.historyListType) {
    case 0:
        if (auto* list = registry.find<OrderDealHistoryLogic>())
            list->query(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    case 1:
        if (auto* list = registry.find<OrderHzRecordLogic>())
            list->query(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    default:
        if (auto* list = registry.find<OrderRecordHistoryLogic>())
            list->query(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    }
}

void TradeHistoryLogic::exportList()
{
    const ControllerRegistry& registry = ControllerRegistry::instance();
    switch (m_state.listType) {
    case 0:
        if (auto* list = registry.find<OrderDealHistoryLogic>())
            list->exportRecords(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    case 1:
        if (auto* list = registry.find<OrderHzRecordLogic>())
            list->exportRecords(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    default:
        if (auto* list = registry.find<OrderRecordHistoryLogic>())
            list->exportRecords(m_state.nameOrCode, m_state.startDate, m_state.endDate);
        return;
    }
}

void TradeHistoryLogic::showDataRangeDialog()
{
    // The history's picker speaks Chinese whatever the application's language.
    DateRangeChoice::open(
        this, m_state.startDate, m_state.endDate, kInitialDaysBack, [this](const DateRange& range) { updateTime(range); },
        QStringLiteral("zh_CN"));
}

void TradeHistoryLogic::updateTime(const DateRange& range)
{
    // A refused range returns before picked(), so the default day goes on following the market's
    // clock.
    if (!DateRangeChoice::store(range, kMaxSpanDays, m_state.startDate, m_state.endDate))
        return;
    m_defaultRange.picked();
    update();
}
