/*
 * Holds the filter choices of the capital-flow screen and turns them into server queries. A choice
 * of type or dates only changes the state; queryFlow() sends it, while the first load, a language
 * switch and a moved default range send on their own. These paths meet in send(), which remembers
 * the query and gives it a tag, and replies come back through applyRows() or applyFailure(), which
 * drop those with an old tag. The chosen type and the type of the shown rows are separate fields,
 * so the table stays consistent while the user is still choosing.
 */
#include "pages/mine/capital_flow_logic.h"

#include <utility>

#include "common/controller_registry.h"
#include "common/date_range_choice.h"
#include "pages/main/main_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {
namespace capital_flow_logic {

const QString kFlowOrganTransfer = QStringLiteral("机构内转记录");
const QString kFlowExchange = QStringLiteral("换汇记录");

qint64 organUserType()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    // Without a MainLogic in the registry the user counts as an ordinary one, since 0 means no
    // organ entry in the type list.
    return main ? main->state().organUserType : 0;
}

}  // namespace capital_flow_logic
}  // namespace

CapitalFlowLogic::CapitalFlowLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.startDate = m_defaultRange.start();
    m_state.endDate = m_defaultRange.end();
    // The list starts without the organ entry; showFlowRecord() looks up the user type each time
    // the list is opened.
    m_state.flowKeys = typeKeys(false);
}

CapitalFlowLogic::~CapitalFlowLogic() = default;

void CapitalFlowLogic::onInit()
{
    // The first load shows the deposits of the last seven days; an empty one is no news.
    send(requestFor(0, false, m_state.startDate, m_state.endDate), typeKeys(false).first(), false);
    // The event only moves the selection; the rows on screen change with the next query.
    m_streamLoss = ::subscribe<ProfitLossRecord>(this, [this](const ProfitLossRecord& event) {
        chooseFlowType(event.recordType);
    });
    // The rows' words are the server's, written in the session's language: after a switch the
    // last query is sent again, quietly, and its rows come in the new words.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        // The remembered request is repeated rather than one built from the current filters, which
        // the user may have changed without querying yet.
        if (m_lastSent)
            send(m_lastSent->request, m_lastSent->type, false);
    });
}

void CapitalFlowLogic::onReady()
{
    m_defaultRange.shown();
}

void CapitalFlowLogic::defaultRangeMoved(const QString& start, const QString& end)
{
    m_state.startDate = start;
    m_state.endDate = end;
    update();
    if (!m_lastSent)
        return;
    // A copy of the last query gets the new dates and keeps its type, so the table is not switched
    // to a type that was merely selected.
    Request again = m_lastSent->request;
    for (const auto& [first, last] : {std::pair{QStringLiteral("startDate"), QStringLiteral("endDate")},
                                      std::pair{QStringLiteral("dateStart"), QStringLiteral("dateEnd")}}) {
        // Only the pair of names already in the body is replaced. The equity query uses dateStart
        // and dateEnd, the others startDate and endDate, and neither should gain the other's
        // fields.
        if (again.body.contains(first)) {
            again.body.set(first, start);
            again.body.set(last, end);
        }
    }
    send(again, m_lastSent->type, false);
}

void CapitalFlowLogic::onClose()
{
    m_streamLoss.cancel();
    m_streamLanguage.cancel();
}

QStringList CapitalFlowLogic::typeKeys(bool organ)
{
    QStringList keys{QStringLiteral("入金记录"), QStringLiteral("提现记录"),   QStringLiteral("手续费记录"),
                     QStringLiteral("盈亏记录"), QStringLiteral("资金划转记录"), QStringLiteral("红利税费记录"),
                     QStringLiteral("结息记录"), QStringLiteral("期权费记录"), QStringLiteral("期权收益记录"),
                     capital_flow_logic::kFlowExchange};
    // Inserted before the exchange entry, which moves from 9 to 10. The positions are also the
    // case numbers in requestFor(), so both have to be changed together.
    if (organ)
        keys.insert(9, capital_flow_logic::kFlowOrganTransfer);
    return keys;
}

CapitalFlowLogic::Request CapitalFlowLogic::requestFor(int position, bool organ, const QString& startDate,
                                                       const QString& endDate)
{
    ParamMap body{{QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}};
    // The helper adds the type to the shared body, which is why the cases without a type use the
    // body directly and send none.
    const auto typed = [&body](Query query, int type) {
        body.set(QStringLiteral("type"), type);
        return Request{query, body};
    };
    switch (position) {
    case 0: return typed(Query::CashFlow, 3);
    case 1: return typed(Query::CashFlow, 4);
    case 2: return {Query::TradeSxf, body};
    case 3: return {Query::TradeYk, body};
    case 4: return {Query::Transfer, body};
    case 5:
        return {Query::CashFlowEquity,
                ParamMap{{QStringLiteral("dateStart"), startDate}, {QStringLiteral("dateEnd"), endDate}}};
    case 6: return typed(Query::CashFlow, 9);
    case 7: return typed(Query::CashFlow, 26);
    case 8: return typed(Query::CashFlow, 25);
    // Position 9 has two meanings: organ transfers (27) when the organ entry is in the list,
    // exchanges (28) when it is not.
    case 9: return typed(Query::Transfer, organ ? 27 : 28);
    // Exchanges land here as position 10 of the longer list; other unlisted positions are treated
    // the same way.
    default: return typed(Query::Transfer, 28);
    }
}

void CapitalFlowLogic::showFlowRecord()
{
    const bool organ = capital_flow_logic::organUserType() != 0;
    // The flag is raised but not lowered here, so a later lookup that gives 0 keeps the longer
    // list and its positions.
    if (organ)
        m_state.isOrgan = true;
    m_state.flowKeys = typeKeys(m_state.isOrgan);
    m_state.dropDown = true;
    update();
}

void CapitalFlowLogic::closeFlowRecord()
{
    m_state.dropDown = false;
    update();
}

void CapitalFlowLogic::chooseFlowType(int position)
{
    const QStringList keys = typeKeys(m_state.isOrgan);
    // The list closes even when the position is out of range; the selection then stays as it was.
    m_state.dropDown = false;
    if (position >= 0 && position < keys.size()) {
        // The index picks the request and the key picks the table's columns, so the two are set
        // together from the same list.
        m_state.flowIndex = position;
        m_state.flowType = keys.at(position);
    }
    update();
}

void CapitalFlowLogic::showDataRangeDialog()
{
    DateRangeChoice::open(this, m_state.startDate, m_state.endDate, kInitialDaysBack,
                          [this](const DateRange& range) { updateTime(range); });
}

void CapitalFlowLogic::updateTime(const DateRange& range)
{
    // A range that is not accepted ends here, so the default range is not told of a pick and the
    // view is not updated.
    if (!DateRangeChoice::store(range, kMaxSpanDays, m_state.startDate, m_state.endDate))
        return;
    m_defaultRange.picked();
    update();
}

void CapitalFlowLogic::queryFlow()
{
    if (m_state.endDate.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择日期")));
        return;
    }
    // Index, organ flag and label are read at the same moment, so the request and the columns for
    // its reply agree. This query was asked for by the user, so an empty result is announced.
    send(requestFor(m_state.flowIndex, m_state.isOrgan, m_state.startDate, m_state.endDate), m_state.flowType, true);
}

void CapitalFlowLogic::send(const Request& request, const QString& type, bool toastEmpty)
{
    // The table keeps the rows and the layout it shows until the reply brings both.
    // Only the reply of the last query sent may set the rows: an older one that arrives later
    // would draw one type's rows in another type's columns.
    const quint64 tag = ++m_queryTag;
    // Callers may pass the fields of m_lastSent itself. The new Sent is built from them before it
    // replaces the old one.
    m_lastSent = Sent{request, type};
    // The tag and the type are captured by value because the reply arrives after this call has
    // ended. If queries 4 and 5 are sent in turn, a late reply to 4 finds m_queryTag at 5 and is
    // dropped.
    const auto onOk = [this, tag, type, toastEmpty](const RespFundDetails& reply) {
        applyRows(tag, type, reply, toastEmpty);
    };
    const auto onFail = [this, tag](const BaseResponse& reply) { applyFailure(tag, reply); };
    switch (request.query) {
    case Query::CashFlow:
        MineApi::queryCashFlow(this, request.body, onOk, onFail);
        return;
    case Query::TradeSxf:
        MineApi::queryTradeSxf(this, request.body, onOk, onFail);
        return;
    case Query::TradeYk:
        MineApi::queryTradeYk(this, request.body, onOk, onFail);
        return;
    case Query::Transfer:
        MineApi::transferAccount(this, request.body, onOk, onFail);
        return;
    case Query::CashFlowEquity:
        MineApi::queryCashFlowEquity(this, request.body, onOk, onFail);
        return;
    }
}

void CapitalFlowLogic::applyRows(quint64 tag, const QString& type, const RespFundDetails& reply, bool toastEmpty)
{
    if (tag != m_queryTag)
        return;
    // The type is set along with its rows and before update(), so a view does not see new rows
    // under the old type's columns.
    m_state.tableType = type;
    m_state.modelList.clear();
    m_state.modelList.reserve(size_t(reply.data.size()));
    // The position within the reply becomes the row's identity in the table model, starting at 0
    // for each reply.
    for (qsizetype i = 0; i < reply.data.size(); ++i)
        m_state.modelList.push_back({int(i), reply.data.at(i)});
    // Quiet sends pass false, so an empty first load or a repeat after a language switch clears
    // the table without a message.
    if (m_state.modelList.empty() && toastEmpty)
        Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
    update();
}

void CapitalFlowLogic::applyFailure(quint64 tag, const BaseResponse& reply)
{
    // A superseded query's failure says nothing about what is shown now.
    if (tag != m_queryTag)
        return;
    // The rows and their type stay as they were. Unlike an empty result, a failure is shown for
    // quiet sends too, in the words of the reply.
    Overlay::current().toast(reply.msg);
}
