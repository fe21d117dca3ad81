#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "services/bean/bank_card_models.h"
#include "utils/http/base_response.h"

// The user's bank cards. No call shows the loading indicator: the card pages show it themselves.
class BankCardApi final {
public:
    using Data = std::function<void(const QJsonValue& data)>;
    using Msg = std::function<void(const QString& msg)>;

    // data: a list of cards, each read as a BankCardListModel.
    static void getBankCardList(const ReqBankList& request, QObject* context, Data onSuccess,
                                std::function<void(const BaseResponse&)> onFailure);
    // data: the provinces of a country with their cities, each read as a ProvinceModel.
    static void getProvinceCityList(const ReqProvinceCity& request, QObject* context, Data onSuccess, Msg onFailure);
    static void sendEmailCode(const ReqSendVefCode& request, QObject* context, Msg onSuccess, Msg onFailure);
    static void deleteBankCard(const ReqDeleteBankCard& request, QObject* context, Msg onSuccess, Msg onFailure);
    static void addBankCard(const ReqAddBankCard& request, QObject* context, Data onSuccess, Msg onFailure);
    static void addOrganBankCard(const ReqAddOrganBankCard& request, QObject* context, Data onSuccess, Msg onFailure);
};
