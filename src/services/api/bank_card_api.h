#pragma once

#include <QList>
#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/bank_card_models.h"
#include "services/bean/reference_data.h"

// The user's bank cards. No call shows the loading indicator: the card pages show it themselves.
// The calls without a model of their own hand on the envelope (its msg is the server's word on
// the change, its data what the server returns of it).
class BankCardApi final {
public:
    static void getBankCardList(QObject* context, const ReqBankList& request,
                                ApiCall::Success<QList<BankCardListModel>> onOk, ApiCall::Failure onFail);
    // The provinces of a country with their cities.
    static void getProvinceCityList(QObject* context, const ReqProvinceCity& request,
                                    ApiCall::Success<QList<ProvinceModel>> onOk, ApiCall::Failure onFail);
    static void sendEmailCode(QObject* context, const ReqSendVefCode& request, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail);
    static void deleteBankCard(QObject* context, const ReqDeleteBankCard& request,
                               ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail);
    static void addBankCard(QObject* context, const ReqAddBankCard& request, ApiCall::Success<BaseResponse> onOk,
                            ApiCall::Failure onFail);
    static void addOrganBankCard(QObject* context, const ReqAddOrganBankCard& request,
                                 ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail);
};
