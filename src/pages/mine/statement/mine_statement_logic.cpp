/*
 * Keeps a date range and the statements loaded for it. A new range comes either from the default
 * range's callback or from the picker; both ways write the state, call update() so the new dates
 * show at once, then start a load whose reply calls update() again. Sending a bill reads the list
 * but changes no state.
 */
#include "pages/mine/statement/mine_statement_logic.h"

#include "common/date_range_choice.h"
#include "services/api/statement_api.h"
#include "utils/common/overlay.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

MineStatementLogic::MineStatementLogic(QObject* parent) : BaseLogic(parent)
{
    // Must be filled before onInit, whose first load reads its dates from the state.
    m_state.startDate = m_defaultRange.start();
    m_state.endDate = m_defaultRange.end();
}

MineStatementLogic::~MineStatementLogic() = default;

void MineStatementLogic::onInit()
{
    getStatementList();
}

void MineStatementLogic::onReady()
{
    m_defaultRange.shown();
}

void MineStatementLogic::defaultRangeMoved(const QString& start, const QString& end)
{
    m_state.startDate = start;
    m_state.endDate = end;
    update();
    getStatementList();
}

void MineStatementLogic::getStatementList()
{
    ReqStatement request;
    request.token = PrefKeys::token.get();
    request.startDate = m_state.startDate;
    request.endDate = m_state.endDate;
    // A reload for a newer range supersedes the one in flight: the list always matches the
    // range the dialog shows.
    const quint64 tag = ++m_loadTag;
    StatementApi::getStatementList(
        this, request,
        [this, tag](const QList<RespStatement>& rows) {
            // With loads 1 and 2 in flight m_loadTag is 2, so reply 1 is dropped even if it
            // arrives last; its error toast is dropped too.
            if (tag != m_loadTag)
                return;
            m_state.modelList = rows;
            update();
        },
        [this, tag](const BaseResponse& reply) {
            if (tag == m_loadTag)
                Overlay::current().toast(reply.msg);
        });
}

void MineStatementLogic::showDataRangeDialog()
{
    DateRangeChoice::open(this, m_state.startDate, m_state.endDate, kMaxSpanDays,
                          [this](const DateRange& range) { updateTime(range); });
}

void MineStatementLogic::updateTime(const DateRange& range)
{
    // 1 to 30 June is 29 days apart and passes; 1 June to 1 July is 30 and ends here, without a
    // reload and without ending the default range.
    if (!DateRangeChoice::store(range, kMaxSpanDays, m_state.startDate, m_state.endDate))
        return;
    m_defaultRange.picked();
    update();
    getStatementList();
}

void MineStatementLogic::sendModel(int index)
{
    if (index < 0 || index >= m_state.modelList.size())
        return;
    ReqSendBill request;
    request.date = m_state.modelList.at(index).date;
    // The HTTP layer shows the loading indicator while the request runs.
    StatementApi::sendBill(
        this, request,
        [](const BaseResponse& reply) {
            if (reply.code == QLatin1String("0"))
                Overlay::current().toast(Translator::tr(QStringLiteral("结单已发送至您的邮箱")));
        },
        [](const BaseResponse& reply) { Overlay::current().toast(reply.msg); });
}
