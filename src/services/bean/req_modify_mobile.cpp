/*
 * Packs a mobile number, its area-code choice and a code, all as text.
 */
#include "services/bean/req_modify_mobile.h"

ParamMap ReqModifyMobile::toJson() const
{
    return ParamMap{{QStringLiteral("mobile"), mobile},
                    {QStringLiteral("mobileType"), mobileType},
                    {QStringLiteral("code"), code}};
}
