#pragma once

#include <QString>

#include "utils/common/param_map.h"

// Grant or revoke of the automatic trade login; the trade password is held only as its digest.
struct ReqLoginAuthorization {
    QString pwd;

    static ReqLoginAuthorization create(const QString& typedTradePassword);

    ParamMap toJson() const;
};
