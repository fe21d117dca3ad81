/*
 * Reads the version reply, passing each field's initial value as its own fallback, so the defaults
 * live only in the header.
 */
#include "services/bean/version_result_data.h"

#include "utils/common/json_reader.h"

std::optional<VersionResultData> VersionResultData::fromJson(const QJsonObject& data, QString* error)
{
    JsonReader r(data, QStringLiteral("VersionResultData"));
    VersionResultData v;
    v.hasNewVersion = r.optText(QStringLiteral("hasNewVersion"), v.hasNewVersion);
    v.versionName = r.optText(QStringLiteral("versionName"), v.versionName);
    v.versionNo = r.optInteger(QStringLiteral("versionNo"), v.versionNo);
    v.forceUpdate = r.optText(QStringLiteral("forceUpdate"), v.forceUpdate);
    v.url = r.optText(QStringLiteral("url"), v.url);
    // Checked once after all the reads; on failure the half-filled record is dropped and nullopt
    // returned.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return v;
}
