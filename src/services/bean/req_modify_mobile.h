#pragma once

#include <QString>

#include "utils/common/param_map.h"

struct ReqModifyMobile {
    QString mobile;
    // The area-code choice of the form.
    QString mobileType;
    QString code;

    ParamMap toJson() const;
};
