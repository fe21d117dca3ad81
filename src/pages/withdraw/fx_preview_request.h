#pragma once

#include <functional>

#include <QMetaType>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/fund_movement_models.h"
#include "utils/common/param_map.h"

class QObject;

// What a penalty-interest preview is opened with: the quote it shows and the request its
// "提交申请" posts. The withdrawal's preview sends a new map with "money" as a number; the
// transfer's sends the request it was given, unchanged.
struct FxPreviewRequest {
    enum class Kind {
        Cash,
        Transfer,
    };

    // The dialog ids of the two previews.
    static constexpr const char* kCashDialog = "cash_fx";
    static constexpr const char* kTransferDialog = "transfer_fx";

    Kind kind = Kind::Cash;
    FxCashModel fx;
    // The amount as typed, without separators: the figures are worked out from it exactly.
    QString amountText;
    // Withdrawal: 1 HKD, 2 CNH; the account number (empty when none is stored) and the card id.
    int cashIndex = 0;
    QString accountNo;
    qint64 bankId = 0;
    // Transfer.
    ReqAccountTransfer transfer;

    static FxPreviewRequest cash(int cashIndex, const FxCashModel& fx, const QString& accountNo,
                                 const QString& amountText, qint64 bankId);
    static FxPreviewRequest inner(const ReqAccountTransfer& transfer, const FxCashModel& fx, const QString& amountText);

    QString dialogId() const;
    // "HKD" or "CNH".
    QString currency() const;
    // The withdrawal map the preview posts: {"accountNo", "money" (number), "bankId", "currency"}.
    ParamMap cashParams() const;
    // Opens this preview, unless one of its kind is open; `closed` runs when it closes, told
    // whether it had posted.
    void open(QObject* context, std::function<void(bool posted)> closed) const;
    // Posts what the preview confirms, with the loading indicator.
    void submit(QObject* context, ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail) const;
};

Q_DECLARE_METATYPE(FxPreviewRequest)
