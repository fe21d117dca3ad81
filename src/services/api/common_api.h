#pragma once

#include <QObject>
#include <QString>

#include "services/api/api_call.h"

// Calls shared by several screens.
class CommonApi final {
public:
    // Sends an e-mail verification code to `email`.
    static void sendEmailCaptcha(const QString& email, QObject* context, ApiCall::Callback onSuccess,
                                 ApiCall::Callback onFailure);
};
