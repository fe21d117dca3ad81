/*
 * Reads the service list from a JsonReader, writes it back to JSON and prints it for diagnostics.
 * The list type hands each entry to ServicesConfigInfo in all three directions. The read functions
 * return a value even after a failure, so the caller has to ask the reader whether it is ok before
 * using the result.
 */
#include "services/bean/resp_services_config.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

ServicesConfigInfo ServicesConfigInfo::read(JsonReader& r)
{
    ServicesConfigInfo i;
    i.cnfName = r.text(QStringLiteral("cnf_name"));
    i.svrName = r.text(QStringLiteral("svr_name"));
    // The type is a number while the port is text, and toJson() keeps both kinds.
    i.svrType = r.integer(QStringLiteral("svr_type"));
    i.svrAddr = r.text(QStringLiteral("svr_addr"));
    i.svrPort = r.text(QStringLiteral("svr_port"));
    i.svrUser = r.text(QStringLiteral("svr_user"));
    i.svrPwd = r.text(QStringLiteral("svr_pwd"));
    i.remark = r.text(QStringLiteral("remark"));
    return i;
}

// Uses the same keys as read(), with the password in full; toString() is the form that masks it.
QJsonObject ServicesConfigInfo::toJson() const
{
    return {{QStringLiteral("cnf_name"), cnfName}, {QStringLiteral("svr_name"), svrName},
            {QStringLiteral("svr_type"), svrType},  {QStringLiteral("svr_addr"), svrAddr},
            {QStringLiteral("svr_port"), svrPort},  {QStringLiteral("svr_user"), svrUser},
            {QStringLiteral("svr_pwd"), svrPwd},    {QStringLiteral("remark"), remark}};
}

QString ServicesConfigInfo::toString() const
{
    // One arg() call replaces all the markers in a single pass, so a "%2" inside a name is not
    // taken for a marker. An empty password prints as nothing and a set one as six stars, which
    // hides its length.
    return QStringLiteral("ServicesConfigInfo{cnfName: %1, svrName: %2, svrType: %3, svrAddr: %4, svrPort: %5, "
                          "svrUser: %6, svrPwd: %7, remark: %8}")
        .arg(cnfName, svrName, QString::number(svrType), svrAddr, svrPort, svrUser,
             svrPwd.isEmpty() ? QString() : QStringLiteral("******"), remark);
}

RespServicesConfig RespServicesConfig::read(JsonReader& r)
{
    RespServicesConfig c;
    c.code = r.integer(QStringLiteral("code"));
    c.message = r.text(QStringLiteral("message"));
    c.data = r.listOf<ServicesConfigInfo>(QStringLiteral("data"));
    return c;
}

QJsonObject RespServicesConfig::toJson() const
{
    QJsonArray list;
    for (const ServicesConfigInfo& i : data)
        list.append(i.toJson());
    return {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}, {QStringLiteral("data"), list}};
}

QString RespServicesConfig::toString() const
{
    QStringList items;
    // Goes through the entry's own toString(), so the password mask holds here too.
    for (const ServicesConfigInfo& i : data)
        items.append(i.toString());
    return QStringLiteral("RespServicesConfig{code: %1, message: %2, data: [%3]}")
        .arg(QString::number(code), message, items.join(QStringLiteral(", ")));
}
