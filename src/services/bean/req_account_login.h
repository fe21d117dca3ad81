#pragma once

#include <QString>

#include "utils/common/param_map.h"

// The trade-account login; the trade password travels and is held only as its digest, which the
// caller makes (OBUtils::stringMD5) so that the typed password never reaches a model.
struct ReqAccountLogin {
    int type = 3;
    QString account;
    QString pwd;

    static ReqAccountLogin withDigest(const QString& account, const QString& passwordDigest);

    ParamMap toJson() const;
};
