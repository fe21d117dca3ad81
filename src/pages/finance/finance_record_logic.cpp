/*
 * Loads the financing records, tracks the selected one and opens the dialog that fits its status.
 * A click copies the record into m_state.selectedRecord and, for some statuses, fetches its last
 * trade date; actionRow() derives the buttons from that status and date, and the first, second and
 * third button handlers ask it again before acting. A successful reload clears the selection.
 * m_dateTicket grows with each selection and reload, so a late date reply can be recognised as
 * stale.
 */
#include "pages/finance/finance_record_logic.h"

#include <QVariantMap>

#include "common/market_clock.h"
#include "pages/finance/finance_letter_data.h"
#include "services/api/mine_api.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {
namespace finance_record_logic {

QVariantMap recordArgument(const RespFinanceRecord& record)
{
    return {{QStringLiteral("id"), record.id},
            {QStringLiteral("leverRate"), record.leverRate},
            {QStringLiteral("renewalType"), record.renewalType}};
}

}  // namespace finance_record_logic
}  // namespace

FinanceRecordLogic::FinanceRecordLogic(QObject* parent) : BaseLogic(parent) {}

FinanceRecordLogic::~FinanceRecordLogic() = default;

void FinanceRecordLogic::onInit()
{
    queryFinanceRecord(false);
    // stopLevelRecord() publishes this event, so a successful termination request reloads the
    // list.
    m_streamFinance = ::subscribe<RefreshFinanceRecord>(this, [this](const RefreshFinanceRecord&) {
        queryFinanceRecord(false);
    });
    // Statuses, periods and expiry methods are the server's words in the session's language.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { queryFinanceRecord(false); });
}

void FinanceRecordLogic::onClose()
{
    // Ends both subscriptions, so no event starts a query once the page has closed.
    m_streamFinance.cancel();
    m_streamLanguage.cancel();
}

void FinanceRecordLogic::queryFinanceRecord(bool withLoading)
{
    // The list and the selection change only on success; after a failure the old records stay in
    // place and only a toast appears.
    MineApi::queryFinanceRecord(
        this, ParamMap(),
        [this](const QList<RespFinanceRecord>& records) {
            m_state.modelList.assign(records.cbegin(), records.cend());
            // A reload drops the selection, and with it any date still on its way.
            m_state.selectedStatus.clear();
            m_state.selectedRecord.reset();
            m_state.lastTradeDate.clear();
            ++m_dateTicket;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, withLoading);
}

// Finds the entry of modelList behind the selection, because selectedRecord is a copy and a change
// to it would not reach the list. The pointer holds only until the vector is next assigned. Null
// means nothing is selected.
RespFinanceRecord* FinanceRecordLogic::selected()
{
    if (!m_state.selectedRecord)
        return nullptr;
    for (RespFinanceRecord& r : m_state.modelList)
        if (r.selected)
            return &r;
    return nullptr;
}

void FinanceRecordLogic::onClickModel(qint64 id)
{
    RespFinanceRecord* picked = nullptr;
    for (RespFinanceRecord& r : m_state.modelList) {
        // Sets or clears the flag on every row, so the previous selection is undone in the same
        // pass.
        r.selected = r.id == id;
        if (r.selected)
            picked = &r;
    }
    if (!picked)
        return;
    m_state.selectedStatus = picked->statusVal;
    m_state.selectedRecord = *picked;
    m_state.lastTradeDate.clear();
    // Outdates a date query still running for the earlier selection: if A's query was tagged 5 and
    // B is then clicked, the counter reads 6 and A's reply is dropped.
    ++m_dateTicket;
    if (FinanceRecordRules::needsLastTradeDate(picked->statusVal)) {
        // The row redraws once the date is known, so its buttons never flash enabled.
        queryLastTradeDate(id);
        return;
    }
    update();
}

void FinanceRecordLogic::queryLastTradeDate(qint64 id)
{
    // Captured by value when the query is sent. The id alone would not do: clicking the same
    // record twice starts two queries, and the older reply would match the id as well.
    const quint64 ticket = m_dateTicket;
    const auto current = [this, ticket, id] {
        return ticket == m_dateTicket && m_state.selectedRecord && m_state.selectedRecord->id == id;
    };
    MineApi::queryLastTradeDate(
        this, {{QStringLiteral("id"), id}},
        [this, current](const BaseResponse& reply) {
            // A date for a record no longer selected would open another contract's buttons.
            if (!current())
                return;
            // A reply that is not text leaves the date empty, which tradeDateOneDay() answers with
            // false.
            m_state.lastTradeDate = reply.data.isString() ? reply.data.toString() : QString();
            update();
        },
        [this, current](const BaseResponse& failure) {
            // The row is redrawn even without a date, because onClickModel() left the redraw to
            // this query. The toast is shown for an outdated request too.
            if (current())
                update();
            Overlay::current().toast(failure.msg);
        });
}

// Derived afresh on each call, so the answer can change with the clock while the state stays the
// same.
FinanceActionRow FinanceRecordLogic::actionRow() const
{
    // The last trade date is the market's day: it is weighed against the market's time.
    return FinanceRecordRules::actionRow(m_state.selectedStatus, m_state.lastTradeDate, MarketClock::hongKongNow());
}

void FinanceRecordLogic::firstButtonAction()
{
    const FinanceActionRow row = actionRow();
    if (row.kind != FinanceActionRow::Kind::Buttons || !row.firstEnabled || !m_state.selectedRecord)
        return;
    // Two statuses enable this button. stopSign opens its dialog from the record id alone; effect
    // goes on to fetch the figures that the request dialog shows.
    if (m_state.selectedStatus == QLatin1String("stopSign")) {
        Navigator::current().showDialog(kAheadOverDialog, m_state.selectedRecord->id, this, {});
        return;
    }
    MineApi::queryStopLevelDetail(
        this,
        [this](const BaseResponse& reply) {
            Navigator::current().showDialog(kOverApplyDialog, FinanceLetterData::fromData(reply.data), this, {});
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

// Runs `onDone` after the refresh event is published and not at all on failure, so the dialog
// stays open for another try. An empty function is accepted.
void FinanceRecordLogic::stopLevelRecord(std::function<void()> onDone)
{
    MineApi::stopLevelRecord(
        this, ParamMap(),
        [onDone = std::move(onDone)](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("融资终止申请成功")));
            publish(RefreshFinanceRecord{});
            // The request dialog closes on a click outside, so it is no modal route to close.
            if (onDone)
                onDone();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void FinanceRecordLogic::secondButtonAction()
{
    const FinanceActionRow row = actionRow();
    if (row.kind != FinanceActionRow::Kind::Buttons || !row.secondEnabled || !m_state.selectedRecord)
        return;
    // actionRow() knows nothing of renewalType, so type 3 leaves the button enabled and is turned
    // away only here, at the press.
    if (m_state.selectedRecord->renewalType == 3) {
        // Shown as written: the server's wording, not a text of the translation tables.
        Overlay::current().toast(QStringLiteral("当前融资不可合同变更，详询客服!"));
        return;
    }
    Navigator::current().showDialog(kContractChangeDialog, finance_record_logic::recordArgument(*m_state.selectedRecord), this, {});
}

void FinanceRecordLogic::thirdButtonAction()
{
    // The rule is asked again at the press: the date may have come within a day meanwhile.
    const FinanceActionRow row = actionRow();
    if (row.kind != FinanceActionRow::Kind::Buttons || !row.thirdEnabled || !m_state.selectedRecord)
        return;
    if (m_state.selectedRecord->renewalType == 3) {
        Overlay::current().toast(QStringLiteral("当前融资不可更改到期方式，详询客服!"));
        return;
    }
    const qint64 id = m_state.selectedRecord->id;
    Navigator::current().showDialog(kExpireWayDialog, finance_record_logic::recordArgument(*m_state.selectedRecord), this,
                                    [this, id](const QVariant& answer) {
                                        // The id was captured when the dialog opened, so an answer
                                        // counts only while that same record is selected; an
                                        // invalid answer changes nothing.
                                        if (answer.isValid() && m_state.selectedRecord && m_state.selectedRecord->id == id)
                                            expireWaySaved(answer.toInt());
                                    });
}

// A value of 1 is worded as automatic renewal, any other as ending at expiry.
void FinanceRecordLogic::expireWaySaved(int value)
{
    RespFinanceRecord* record = selected();
    if (!record)
        return;
    // Only the shown words change; the next reload brings the server's renewalType.
    record->renewalTypeStr = Translator::tr(value == 1 ? QStringLiteral("自动续期") : QStringLiteral("到期终止"));
    // Refreshes the copy from the list entry, so that the two keep showing the same words.
    m_state.selectedRecord = *record;
    update();
}

void FinanceRecordLogic::letterAction()
{
    // The status is tested directly, since "stop" gives the letter row whatever the date.
    if (m_state.selectedStatus != QLatin1String("stop") || !m_state.selectedRecord)
        return;
    MineApi::queryHisSignRecord(
        this, {{QStringLiteral("applyId"), m_state.selectedRecord->id}},
        [this](const BaseResponse& reply) {
            Navigator::current().showDialog(kOverConfirmDialog, FinanceLetterData::fromData(reply.data), this, {});
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}
