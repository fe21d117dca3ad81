#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "services/bean/order_rule_models.h"
#include "utils/http/base_response.h"

// The trading rules of a stock and the placing of algorithmic orders, over REST.
class TradeOrderApi final {
public:
    // onSuccess gets the envelope's data, the rules object to read with MinChangeModel::fromJson.
    // A failure reports nothing. Overlapping queries of one asking object deliver only the newest,
    // so a form switched to another stock never takes the rules of the one before.
    static void getMinChange(QObject* context, const ReqMinChange& request,
                             std::function<void(const QJsonValue&)> onSuccess);
    // Completes with the envelope whatever its code (close-all tests it itself); every query
    // delivers, as close-all asks for many stocks at once.
    static void getMinChange2(QObject* context, const ReqMinChange& request,
                              std::function<void(const BaseResponse&)> onDone);
    // onSuccess gets the data, onFailure the msg text. The forms show the loading indicator.
    static void algoOrderTrade(QObject* context, const AlgoOrderModel& order,
                               std::function<void(const QJsonValue&)> onSuccess,
                               std::function<void(const QString&)> onFailure);
    // The algorithm limits; a failure reports nothing.
    static void queryAlgoTimeConfigure(QObject* context, std::function<void(const RespAlgoTimeConfigure&)> onSuccess);
};
