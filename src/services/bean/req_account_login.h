#pragma once

#include <QString>

#include "utils/common/param_map.h"

// The trade-account login; the typed trade password travels and is held only as its digest.
struct ReqAccountLogin {
    int type = 3;
    QString account;
    QString pwd;

    static ReqAccountLogin create(const QString& account, const QString& typedPassword);

    ParamMap toJson() const;
};
