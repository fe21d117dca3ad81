#include "services/api/bank_card_api.h"

#include "services/api/api_reply.h"

namespace {

ApiReply::Success dataOf(BankCardApi::Data onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
        if (onSuccess)
            onSuccess(envelope.data);
    };
}

ApiReply::Success msgOf(BankCardApi::Msg onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
        if (onSuccess)
            onSuccess(envelope.msg);
    };
}

ApiReply::Failure failureMsg(BankCardApi::Msg onFailure)
{
    return [onFailure = std::move(onFailure)](const BaseResponse& envelope) {
        if (onFailure)
            onFailure(envelope.msg);
    };
}

}  // namespace

void BankCardApi::getBankCardList(const ReqBankList& request, QObject* context, Data onSuccess,
                                  std::function<void(const BaseResponse&)> onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/queryUsersBank"), false, request.toJson(), context,
                   dataOf(std::move(onSuccess)), std::move(onFailure));
}

void BankCardApi::getProvinceCityList(const ReqProvinceCity& request, QObject* context, Data onSuccess, Msg onFailure)
{
    // The server sends this reply as JSON text at times; the envelope reading decodes either form.
    ApiReply::post(QStringLiteral("Customer/user/queryAreaList"), false, request.toJson(), context,
                   dataOf(std::move(onSuccess)), failureMsg(std::move(onFailure)));
}

void BankCardApi::sendEmailCode(const ReqSendVefCode& request, QObject* context, Msg onSuccess, Msg onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/util/sendEmailOrMsg"), false, request.toJson(), context,
                   msgOf(std::move(onSuccess)), failureMsg(std::move(onFailure)));
}

void BankCardApi::deleteBankCard(const ReqDeleteBankCard& request, QObject* context, Msg onSuccess, Msg onFailure)
{
    // "unbundUserBank" is the server's spelling.
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/unbundUserBank"), false, request.toJson(), context,
                   msgOf(std::move(onSuccess)), failureMsg(std::move(onFailure)));
}

void BankCardApi::addBankCard(const ReqAddBankCard& request, QObject* context, Data onSuccess, Msg onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/saveUserBank"), false, request.toJson(), context,
                   dataOf(std::move(onSuccess)), failureMsg(std::move(onFailure)));
}

void BankCardApi::addOrganBankCard(const ReqAddOrganBankCard& request, QObject* context, Data onSuccess,
                                   Msg onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/saveOrganBank"), false, request.toJson(), context,
                   dataOf(std::move(onSuccess)), failureMsg(std::move(onFailure)));
}
