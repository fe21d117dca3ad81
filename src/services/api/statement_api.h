#pragma once

#include <functional>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include "services/bean/statement_models.h"
#include "utils/http/base_response.h"

// Statements of a date range and their delivery by e-mail.
class StatementApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;

    // data is null (no statements) or a list, each read as a RespStatement.
    static void getStatementList(const ReqStatement& request, QObject* context,
                                 std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure);
    static void sendBill(const ReqSendBill& request, QObject* context,
                         std::function<void(const QJsonObject& whole)> onSuccess, Failure onFailure);
};
