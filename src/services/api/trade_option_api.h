#pragma once

#include <functional>

#include <QJsonValue>
#include <QList>
#include <QObject>

#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// The OTC option contracts: list, ended contracts, detail, agreement upload and attachment.
class TradeOptionApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;
    using Contracts = std::function<void(const QList<TradeOptionModel>&)>;

    static void getOptionList(const RepTradeOption& request, QObject* context, Contracts onSuccess, Failure onFailure);
    // {"status": 5, "startDate", "endDate", "name", "codeOrName"}
    static void getHistoryOptionList(const ParamMap& params, QObject* context, Contracts onSuccess, Failure onFailure);
    // {"id": the contract id as decimal text}; a failure reports nothing.
    static void optionDetail(const ParamMap& params, QObject* context,
                             std::function<void(const TradeOptionModel&)> onSuccess);
    // Sends the signed PDF at `filePath` under `fileName`.
    static void uploadPDF(const QString& filePath, const QString& fileName, QObject* context,
                          std::function<void(const RespUploadPicture&)> onSuccess, Failure onFailure);
    // A failure reports nothing.
    static void optionUpload(const AddOptionFile& request, QObject* context,
                             std::function<void(const QJsonValue& data)> onSuccess);
};
