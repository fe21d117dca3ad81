#pragma once

#include <QString>

#include "utils/common/param_map.h"

// Grant or revoke of the automatic trade login; the trade password is held only as its digest,
// made by the caller.
struct ReqLoginAuthorization {
    QString pwd;

    static ReqLoginAuthorization withDigest(const QString& tradePasswordDigest);

    ParamMap toJson() const;
};
