/*
 * Sends the request that ends the reminders for one application and marks the state finished once
 * the server accepts it.
 */
#include "pages/finance/finance_remind_dialog_logic.h"

#include "services/api/mine_api.h"
#include "utils/common/overlay.h"

FinanceRemindDialogLogic::FinanceRemindDialogLogic(QString expireDate, qint64 applyId, QObject* parent)
    : BaseLogic(parent)
{
    m_state.expireDate = std::move(expireDate);
    m_state.applyId = applyId;
}

FinanceRemindDialogLogic::~FinanceRemindDialogLogic() = default;

void FinanceRemindDialogLogic::financeExpireRemind()
{
    // The local expireRemind stays as it is: the next sign-in brings the server's flag.
    MineApi::financeNoRemind(
        this, {{QStringLiteral("id"), m_state.applyId}},
        [this](const BaseResponse&) {
            // Set only by a successful reply and not reset here, so a view can take it as the
            // signal to close.
            m_state.finished = true;
            update();
        },
        [](const BaseResponse& reply) { Overlay::current().toast(reply.msg); });
}
