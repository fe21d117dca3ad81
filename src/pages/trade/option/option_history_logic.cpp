/*
 * Runs the list of ended contracts, from filter values to rows to the detail dialog. onInit() sets
 * a default date range and asks for the first list; later queries read the dates from the state
 * and the two texts from their controllers. All of them pass through load(), which numbers each
 * request so that only the newest may change the rows or report a failure. optionDetail() fetches
 * a single contract and opens the dialog with it.
 */
#include "pages/trade/option/option_history_logic.h"

#include <QDate>

#include "common/date_range_choice.h"
#include "common/market_clock.h"
#include "common/text_editing_controller.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "services/api/trade_option_api.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

OptionHistoryLogic::OptionHistoryLogic(QObject* parent)
    : BaseLogic(parent), m_contractNo(new TextEditingController(this)), m_name(new TextEditingController(this))
{
}

OptionHistoryLogic::~OptionHistoryLogic() = default;

void OptionHistoryLogic::onInit()
{
    // Statuses, directions and structures are the server's words in the session's language: the
    // rows shown are asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        // Repeats the query behind the rows on screen, not the filters as they stand now, so a
        // half-typed filter is not applied by a change of language. Before the first list has
        // arrived there is nothing to repeat.
        if (m_shownQuery)
            load(*m_shownQuery, false);
    });
    initTime();
    queryHistoryOptionList();
}

void OptionHistoryLogic::onReady()
{
    m_defaultRange.shown();
}

void OptionHistoryLogic::defaultRangeMoved()
{
    // The dates come first because the query reads them from the state.
    initTime();
    queryHistoryOptionList();
}

void OptionHistoryLogic::onClose()
{
    m_streamLanguage.cancel();
}

void OptionHistoryLogic::initTime()
{
    // The day is read once, so both ends of the range rest on the same today even around midnight.
    const QDate today = MarketClock::calendarDay();
    m_state.startDate = DateRange::text(today.addDays(-kInitialDaysBack));
    m_state.endDate = DateRange::text(today);
    update();
}

ParamMap OptionHistoryLogic::query() const
{
    // The contract number goes under "name" on this query.
    return ParamMap{{QStringLiteral("status"), 5},
                    {QStringLiteral("startDate"), m_state.startDate},
                    {QStringLiteral("endDate"), m_state.endDate},
                    {QStringLiteral("name"), m_contractNo->text()},
                    {QStringLiteral("codeOrName"), m_name->text()}};
}

void OptionHistoryLogic::queryHistoryOptionList()
{
    load(query(), true);
}

void OptionHistoryLogic::load(const ParamMap& query, bool withLoading)
{
    // If request 1 is answered after request 2 was sent, its tag 1 no longer equals 2 and the late
    // answer is dropped, error message included.
    const quint64 tag = ++m_queryTag;
    TradeOptionApi::getHistoryOptionList(
        this, query,
        [this, tag, query, withLoading](const QList<TradeOptionModel>& reply) {
            if (tag != m_queryTag)
                return;
            // Kept only on success: after a failure the old rows stay, and so does the query that
            // belongs to them.
            m_shownQuery = query;
            m_state.rows.clear();
            m_state.rows.reserve(size_t(reply.size()));
            // Positions run from 0 in the order of the reply; the table uses them to identify its
            // rows.
            for (qsizetype i = 0; i < reply.size(); ++i)
                m_state.rows.push_back({int(i), reply.at(i)});
            // A silent reload that finds nothing empties the list without a message.
            if (m_state.rows.empty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update();
        },
        [this, tag](const BaseResponse& failure) {
            if (tag == m_queryTag)
                Overlay::current().toast(failure.msg);
        },
        withLoading);
}

void OptionHistoryLogic::resetCondition()
{
    m_contractNo->setText(QString());
    m_name->setText(QString());
    initTime();
    queryHistoryOptionList();
}

void OptionHistoryLogic::showDataRangeDialog()
{
    DateRangeChoice::open(this, m_state.startDate, m_state.endDate, 7,
                          [this](const DateRange& range) { updateTime(range); });
}

void OptionHistoryLogic::updateTime(const DateRange& range)
{
    // A range that is not stored leaves the default range unmarked. A stored one changes only the
    // dates; the list waits for the next query.
    if (!DateRangeChoice::store(range, kMaxSpanDays, m_state.startDate, m_state.endDate))
        return;
    m_defaultRange.picked();
    update();
}

void OptionHistoryLogic::optionDetail(qint64 id)
{
    TradeOptionApi::optionDetail(
        this, ParamMap{{QStringLiteral("id"), QString::number(id)}},
        [this](const TradeOptionModel& contract) {
            // The 1 tells the dialog that the contract was opened from the ended list. The status
            // is taken from the fetched contract, not from the row clicked.
            Navigator::current().showDialog(OptionPopDetailLogic::kDialogId,
                                            OptionDetailRequest{contract, contract.status, 1}.toVariant(), this, {});
        },
        [](const BaseResponse&) {});
}
