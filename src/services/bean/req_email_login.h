#pragma once

#include <QString>

#include "utils/common/param_map.h"

// The e-mail-form login: by e-mail and e-mail code (type 1) or by account or e-mail and password
// (type 2). Only the password's digest is held, made by the caller; the typed password never
// reaches the model.
struct ReqEmailLogin {
    QString email;
    int loginType = 1;
    QString captcha;
    QString entryPoint;

    static ReqEmailLogin byCode(const QString& email, const QString& code);
    static ReqEmailLogin byPasswordDigest(const QString& account, const QString& passwordDigest);

    ParamMap toJson() const;
};
