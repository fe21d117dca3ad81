/*
 * Carries a mail address and a code as text for toJson().
 */
#pragma once

#include <QString>

#include "utils/common/param_map.h"

struct ReqModifyEmail {
    QString mail;
    QString code;

    ParamMap toJson() const;
};
