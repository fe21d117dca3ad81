#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class JsonReader;

// One entry of the service list.
struct ServicesConfigInfo {
    QString cnfName;
    QString svrName;
    qint64 svrType = 0;
    QString svrAddr;
    QString svrPort;
    QString svrUser;
    QString svrPwd;
    QString remark;

    static ServicesConfigInfo read(JsonReader& r);
    QJsonObject toJson() const;
    // Diagnostic text; the password is masked.
    QString toString() const;
};

// The deciphered service list.
struct RespServicesConfig {
    qint64 code = 0;
    QString message;
    QList<ServicesConfigInfo> data;

    static RespServicesConfig read(JsonReader& r);
    QJsonObject toJson() const;
    QString toString() const;
};
