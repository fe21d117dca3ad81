/*
 * Pairs each bank-card call with its endpoint and its reader, and leaves the sending, the success
 * rule and the callbacks to ApiCall::post. The two list calls read the envelope's data into
 * models, while the others hand on the envelope. All are plain posts without the submit gate, so
 * each call sends a request of its own.
 */
#include "services/api/bank_card_api.h"

void BankCardApi::getBankCardList(QObject* context, const ReqBankList& request,
                                  ApiCall::Success<QList<BankCardListModel>> onOk, ApiCall::Failure onFail)
{
    // Null data gives onOk an empty list; data that does not fit the model ends in onFail with
    // "999999".
    ApiCall::post<QList<BankCardListModel>>(context, QStringLiteral("ZadovodAvuVUD/user/queryUsersBank"), false,
                                            request.toJson(), ApiCall::dataList<BankCardListModel>, std::move(onOk),
                                            std::move(onFail));
}

// Nothing is kept here, so each call fetches the provinces anew.
void BankCardApi::getProvinceCityList(QObject* context, const ReqProvinceCity& request,
                                      ApiCall::Success<QList<ProvinceModel>> onOk, ApiCall::Failure onFail)
{
    // The server sends this reply as JSON text at times; the envelope reading decodes either form.
    ApiCall::post<QList<ProvinceModel>>(context, QStringLiteral("Customer/user/queryAreaList"), false,
                                        request.toJson(), ApiCall::dataList<ProvinceModel>, std::move(onOk),
                                        std::move(onFail));
}

// onOk tells that the reply passed the success rule; whether the message arrived is not known
// here.
void BankCardApi::sendEmailCode(QObject* context, const ReqSendVefCode& request, ApiCall::Success<BaseResponse> onOk,
                                ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/util/sendEmailOrMsg"), false, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}

// Refreshes no list: a screen showing the cards has to call getBankCardList again to see the
// server's state.
void BankCardApi::deleteBankCard(QObject* context, const ReqDeleteBankCard& request,
                                 ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail)
{
    // "unbundUserBank" is the server's spelling.
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/user/unbundUserBank"), false, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}

// The parameters are whatever toJson builds; nothing is checked here before sending.
void BankCardApi::addBankCard(QObject* context, const ReqAddBankCard& request, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/user/saveUserBank"), false, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}

// Differs from addBankCard in its request type and in its path, saveOrganBank instead of
// saveUserBank; the reply is handled the same way.
void BankCardApi::addOrganBankCard(QObject* context, const ReqAddOrganBankCard& request,
                                   ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/user/saveOrganBank"), false, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}
