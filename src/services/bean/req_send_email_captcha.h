#pragma once

#include <QString>

#include "utils/http/param_map.h"

struct ReqSendEmailCaptcha {
    QString email;

    ParamMap toJson() const;
};
