#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

class JsonReader;

// One trade account of a login reply. Type and status come as decimal texts.
struct UserAccountInfo {
    QString accountNo;
    QString accountType;
    QString statusStr;
    QString status;

    static UserAccountInfo read(JsonReader& r);
    static std::optional<UserAccountInfo> fromJson(const QJsonObject& object, QString* error = nullptr);
};
