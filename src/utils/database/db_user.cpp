/*
 * Moves a user record between the struct, a map keyed by column names and a login reply. Both map
 * directions go through DbValues, so an empty field becomes null on the way out and null comes
 * back as an empty field. The same field list is written out in toJson, fromJson and
 * fromMobileLoginInfo. A field added to the struct must be added to all three, or its value is
 * silently lost on one of the paths.
 */
#include "utils/database/db_user.h"

#include "services/bean/mobile_login_info.h"
#include "utils/database/db_values.h"

// Compares the map form with that of a fresh record, so a field left out of toJson would not count
// here. Only null texts are empty: a record whose mail is "" rather than null maps to a string,
// differs from null, and is not empty.
bool DBUser::isEmpty() const
{
    return toJson().toObject() == DBUser{}.toJson().toObject();
}

ParamMap DBUser::toJson() const
{
    using namespace DbValues;
    return ParamMap{{QStringLiteral("userId"), json(userId)},
                    {QStringLiteral("mail"), json(mail)},
                    {QStringLiteral("mobile"), json(mobile)},
                    {QStringLiteral("mobileNo"), json(mobileNo)},
                    {QStringLiteral("mailNo"), json(mailNo)},
                    {QStringLiteral("mobileType"), json(mobileType)},
                    {QStringLiteral("examineStatus"), json(examineStatus)},
                    {QStringLiteral("realName"), json(realName)},
                    {QStringLiteral("male"), json(male)},
                    {QStringLiteral("riskAuthState"), json(riskAuthState)},
                    {QStringLiteral("grantLoginState"), json(grantLoginState)},
                    {QStringLiteral("organUserType"), json(organUserType)},
                    {QStringLiteral("rqstate"), json(rqstate)},
                    {QStringLiteral("algorithmState"), json(algorithmState)},
                    {QStringLiteral("annualState"), json(annualState)},
                    {QStringLiteral("annualMark"), json(annualMark)}};
}

// A missing key or a value of the wrong type leaves its field empty instead of failing the whole
// record. For example, a userId given as the text "12" is dropped, because only JSON numbers are
// read as integers.
DBUser DBUser::fromJson(const QJsonObject& map)
{
    using namespace DbValues;
    DBUser u;
    u.userId = integer(map, "userId");
    u.mail = text(map, "mail");
    u.mobile = text(map, "mobile");
    u.mobileNo = text(map, "mobileNo");
    u.mailNo = text(map, "mailNo");
    u.mobileType = text(map, "mobileType");
    u.examineStatus = text(map, "examineStatus");
    u.realName = text(map, "realName");
    u.male = text(map, "male");
    u.riskAuthState = text(map, "riskAuthState");
    u.grantLoginState = integer(map, "grantLoginState");
    u.organUserType = integer(map, "organUserType");
    u.rqstate = integer(map, "rqstate");
    u.algorithmState = integer(map, "algorithmState");
    u.annualState = integer(map, "annualState");
    u.annualMark = text(map, "annualMark");
    return u;
}

DBUser DBUser::fromMobileLoginInfo(const MobileLoginInfo& info)
{
    DBUser u;
    u.userId = info.userId;
    u.mail = info.mail;
    u.mobile = info.mobile;
    u.mobileNo = info.mobileNo;
    u.mailNo = info.mailNo;
    u.mobileType = info.mobileType;
    u.examineStatus = info.examineStatus;
    u.realName = info.realName;
    u.male = info.male;
    u.riskAuthState = info.riskAuthState;
    u.grantLoginState = info.grantLoginState;
    u.organUserType = info.organUserType;
    u.rqstate = info.rqstate;
    u.algorithmState = info.algorithmState;
    u.annualState = info.annualState;
    u.annualMark = info.annualMark;
    return u;
}
