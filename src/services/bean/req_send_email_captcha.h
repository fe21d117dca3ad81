/*
 * Holds the single address that an e-mail captcha request is made of.
 */
#pragma once

#include <QString>

#include "utils/common/param_map.h"

struct ReqSendEmailCaptcha {
    QString email;

    ParamMap toJson() const;
};
