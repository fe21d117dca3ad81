/*
 * Keeps the expiry method picked in a dialog and sends it to the server. A pick changes only
 * partIndex; the save sends shownValue(), and a successful reply writes savedValue, which from
 * then on blocks another save.
 */
#include "pages/finance/finance_expire_way_logic.h"

#include "services/api/mine_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

FinanceExpireWayLogic::FinanceExpireWayLogic(qint64 recordId, int renewalType, QObject* parent) : BaseLogic(parent)
{
    m_state.recordId = recordId;
    m_state.renewalType = renewalType;
}

FinanceExpireWayLogic::~FinanceExpireWayLogic() = default;

void FinanceExpireWayLogic::getChange(int value)
{
    m_state.partIndex = value;
    Console::print(QString::number(value));
    update();
}

void FinanceExpireWayLogic::renewalLevelRecord()
{
    // Only a successful reply sets savedValue, so after a failure the user can press again.
    if (m_state.savedValue != 0)
        return;
    // Fixed before sending, so a radio tapped meanwhile does not alter what is recorded as saved:
    // with renewalType 1 and partIndex 2, both are 2.
    const int value = m_state.shownValue();
    const ParamMap params{{QStringLiteral("id"), m_state.recordId}, {QStringLiteral("types"), value}};
    Console::print(QStringLiteral("修改融资续期方式") + QString::fromUtf8(params.toJson()));
    MineApi::renewalLevelRecord(
        this, params,
        [this, value](const BaseResponse& reply) {
            Console::print(QStringLiteral("修改融资续期方式") + QString::fromUtf8(reply.toJson().toJson()));
            m_state.savedValue = value;
            Overlay::current().toast(Translator::tr(QStringLiteral("修改到期方式成功")));
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}
