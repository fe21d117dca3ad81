/*
 * Handles the signing of an early end to a financing contract. The user can open the confirmation
 * letter, must tick its acceptance, and may also tick the withdrawal. Signing sends both the
 * contract and the withdrawal choice; success marks the state finished and asks listeners to
 * reload the financing records.
 */
#include "pages/finance/finance_ahead_over_logic.h"

#include "pages/finance/finance_letter_data.h"
#include "pages/finance/finance_record_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

FinanceAheadOverLogic::FinanceAheadOverLogic(qint64 applyId, QObject* parent) : BaseLogic(parent)
{
    m_state.applyId = applyId;
}

FinanceAheadOverLogic::~FinanceAheadOverLogic() = default;

void FinanceAheadOverLogic::getProtocolOne(bool value)
{
    m_state.protocolOne = value;
    update();
}

void FinanceAheadOverLogic::getProtocolTwo(bool value)
{
    m_state.protocolTwo = value;
    update();
}

// The letter is fetched on each click and not kept in the state. Opening it does not count as
// accepting it: only getProtocolOne sets that tick.
void FinanceAheadOverLogic::signLevelRecordDetail()
{
    MineApi::signLevelRecordDetail(
        this, {{QStringLiteral("applyId"), m_state.applyId}},
        [this](const BaseResponse& reply) {
            QVariantMap letter = FinanceLetterData::fromData(reply.data);
            // Read while signing, the letter stays until its own close icon closes it.
            letter.insert(QStringLiteral("keepOnOutsideTap"), true);
            Navigator::current().showDialog(FinanceRecordLogic::kOverConfirmDialog, letter, this, {});
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void FinanceAheadOverLogic::confirmSignLevelRecord()
{
    if (!m_state.protocolOne) {
        // Shown as written in both languages.
        Overlay::current().toast(QStringLiteral("请确认融资提前终止书"));
        return;
    }
    // After an accepted signature a further click ends here without a message.
    if (m_state.finished)
        return;
    const ParamMap params{{QStringLiteral("applyId"), m_state.applyId},
                          {QStringLiteral("defaultDraw"), m_state.protocolTwo ? 1 : 2}};
    Console::print(QStringLiteral("签署时查看确认书") + QString::fromUtf8(params.toJson()));
    MineApi::confirmSignLevelRecord(
        this, params,
        [this](const BaseResponse& reply) {
            Console::print(QStringLiteral("签署时查看确认书") + QString::fromUtf8(reply.toJson().toJson()));
            Overlay::current().toast(Translator::tr(QStringLiteral("已确认融资终止")));
            // Only success sets this, so after a failure the ticks remain and the user can sign
            // again. It comes before update so that the view finds it set.
            m_state.finished = true;
            publish(RefreshFinanceRecord{});
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}
