#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

// The data of the version query; an absent key takes its default.
struct VersionResultData {
    QString hasNewVersion = QStringLiteral("0");  // "1": a newer version exists
    QString versionName = QStringLiteral("");
    qint64 versionNo = 0;
    QString forceUpdate = QStringLiteral("0");  // "1": the update is compulsory
    QString url = QStringLiteral("");

    bool hasNew() const { return hasNewVersion == QLatin1String("1"); }
    bool isForced() const { return forceUpdate == QLatin1String("1"); }

    static std::optional<VersionResultData> fromJson(const QJsonObject& data, QString* error = nullptr);
};
