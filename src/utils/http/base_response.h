#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "utils/common/param_map.h"

// The envelope {code, msg, data} of every REST reply. A client-side failure takes the same shape
// with code "999999", so an endpoint always decides by one rule.
struct BaseResponse {
    QString code;
    QString msg;
    QJsonValue data;
    // A client failure's technical reason, for the log only: screens show msg. Not part of the
    // envelope's JSON form.
    QString detail;

    static BaseResponse fromJson(const QJsonObject& map);
    // Reads a body as an envelope: an object directly, a text after decoding it as JSON. A body
    // that is neither becomes the client failure envelope, its reason in `detail`.
    static BaseResponse fromBody(const QJsonValue& body);
    // Written back as the server writes it: "code", "msg", "data" in this order.
    ParamMap toJson() const;

    // Success: the code is "0" (the number 0 reads as "0" too).
    bool isOk() const { return code == QLatin1String("0"); }
    bool isSessionExpired() const;

    static BaseResponse clientFailure(const QString& message, const QString& detail = QString());
    // The client failure of a reply that cannot be read: a translated msg, `why` as the detail.
    static BaseResponse unreadable(const QString& why);
    static inline const QString kClientFailureCode = QStringLiteral("999999");
};

BaseResponse baseResponseFromJson(const QByteArray& text);
