/*
 * Builds the value that a currency preview is opened with and later posts from. One of two
 * factories sets the kind, and that kind then selects the dialog id, the currency source and the
 * API call. The whole value travels to the dialog as a copy inside a QVariant, so later changes to
 * the caller's object don't reach the preview.
 */
#include "pages/withdraw/fx_preview_request.h"

#include <memory>

#include "services/api/account_transfer_api.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/navigator.h"
#include "utils/common/submit_gate.h"

FxPreviewRequest FxPreviewRequest::cash(int cashIndex, const FxCashModel& fx, const QString& accountNo,
                                        const QString& amountText, qint64 bankId)
{
    FxPreviewRequest r;
    r.kind = Kind::Cash;
    r.fx = fx;
    r.amountText = amountText;
    r.cashIndex = cashIndex;
    r.accountNo = accountNo;
    r.bankId = bankId;
    return r;
}

// The amount text is kept beside the transfer and never written into it, so the caller must pass
// two that agree.
FxPreviewRequest FxPreviewRequest::inner(const ReqAccountTransfer& transfer, const FxCashModel& fx,
                                         const QString& amountText)
{
    FxPreviewRequest r;
    r.kind = Kind::Transfer;
    r.fx = fx;
    r.amountText = amountText;
    r.transfer = transfer;
    return r;
}

QString FxPreviewRequest::dialogId() const
{
    return QString::fromLatin1(kind == Kind::Cash ? kCashDialog : kTransferDialog);
}

QString FxPreviewRequest::currency() const
{
    if (kind == Kind::Transfer)
        return transfer.currency;
    // Any index but 2 gives HKD, including the default 0.
    return cashIndex == 2 ? QStringLiteral("CNH") : QStringLiteral("HKD");
}

ParamMap FxPreviewRequest::cashParams() const
{
    ParamMap params;
    params.set(QStringLiteral("accountNo"), accountNo);
    params.set(QStringLiteral("money"), amountText.toDouble());
    params.set(QStringLiteral("bankId"), bankId);
    params.set(QStringLiteral("currency"), currency());
    return params;
}

void FxPreviewRequest::open(QObject* context, std::function<void(bool posted)> closed) const
{
    // A preview posts the money: while one is open, another is not.
    const std::shared_ptr<SubmitGate::Hold> hold = SubmitGate::open(dialogId(), context);
    // Without a hold no dialog is shown and `closed` is never called.
    if (!hold)
        return;
    Navigator::current().showDialog(dialogId(), QVariant::fromValue(*this), context,
                                    [hold, closed = std::move(closed)](const QVariant& answer) {
                                        // Released before `closed` runs; the lambda's shared
                                        // pointer keeps the hold alive until then.
                                        hold->release();
                                        // The preview answers true once it has posted.
                                        closed(answer.toBool());
                                    });
}

void FxPreviewRequest::submit(QObject* context, ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail) const
{
    switch (kind) {
    case Kind::Cash:
        TradeSubmitApi::cash(context, cashParams(), std::move(onOk), std::move(onFail));
        return;
    case Kind::Transfer:
        AccountTransferApi::transferSubmit(context, transfer, std::move(onOk), std::move(onFail));
        return;
    }
}
