#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "utils/common/param_map.h"

// The OTC option contracts: list, ended contracts, detail, agreement upload and attachment.
class TradeOptionApi final {
public:
    using Contracts = ApiCall::Success<QList<TradeOptionModel>>;

    // Both lists show the loading indicator unless asked again in the background.
    static void getOptionList(QObject* context, const RepTradeOption& request, Contracts onOk,
                              ApiCall::Failure onFail, bool withLoading = true);
    // {"status": 5, "startDate", "endDate", "name", "codeOrName"}
    static void getHistoryOptionList(QObject* context, const ParamMap& params, Contracts onOk,
                                     ApiCall::Failure onFail, bool withLoading = true);
    // {"id": the contract id as decimal text}
    static void optionDetail(QObject* context, const ParamMap& params, ApiCall::Success<TradeOptionModel> onOk,
                             ApiCall::Failure onFail);
    // Sends the signed PDF at `filePath` under `fileName`.
    static void uploadPDF(QObject* context, const QString& filePath, const QString& fileName,
                          ApiCall::Success<RespUploadPicture> onOk, ApiCall::Failure onFail);
    // onOk gets the envelope.
    static void optionUpload(QObject* context, const AddOptionFile& request, ApiCall::Success<BaseResponse> onOk,
                             ApiCall::Failure onFail);
};
