/*
 * Builds the signed-in user's record, accounts included, from a login or user-query reply. One
 * reader goes through all the keys and is asked once, at the end, whether they fitted, so a caller
 * gets either a complete record or nullopt, never a half-filled one.
 */
#include "services/bean/mobile_login_info.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

std::optional<MobileLoginInfo> MobileLoginInfo::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object, QStringLiteral("MobileLoginInfo"));
    MobileLoginInfo info;
    info.list = r.listOf<UserAccountInfo>(QStringLiteral("list"));
    info.token = r.optText(QStringLiteral("token"));
    info.realName = r.optText(QStringLiteral("realName"));
    // maybeInteger leaves an absent id as nullopt instead of turning it into 0, which could pass
    // for a real id.
    info.userId = r.maybeInteger(QStringLiteral("userId"));
    info.futuresUserID = r.maybeInteger(QStringLiteral("futuresUserID"));
    info.mailNo = r.optText(QStringLiteral("mailNo"));
    info.mobile = r.optText(QStringLiteral("mobile"));
    info.mobileNo = r.optText(QStringLiteral("mobileNo"));
    info.mobileType = r.optText(QStringLiteral("mobileType"));
    info.riskAuthState = r.optText(QStringLiteral("riskAuthState"));
    info.examineStatus = r.optText(QStringLiteral("examineStatus"));
    info.mail = r.optText(QStringLiteral("mail"));
    info.male = r.optText(QStringLiteral("male"));
    info.grantLoginState = r.maybeInteger(QStringLiteral("grantLoginState"));
    info.organUserType = r.maybeInteger(QStringLiteral("organUserType"));
    info.rqstate = r.maybeInteger(QStringLiteral("rqstate"));
    info.annualState = r.optInteger(QStringLiteral("annualState"), 0);
    info.annualMark = r.optText(QStringLiteral("annualMark"), QStringLiteral(""));
    info.algorithmState = r.optInteger(QStringLiteral("algorithmState"), 0);
    // The reader holds on to a failure from any of the reads above, so this single check covers
    // them all. The reason is copied only if the caller passed a place for it.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return info;
}
