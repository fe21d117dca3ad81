#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

class JsonReader;

// One notice of the notice centre; all five keys are required.
struct MessageInfo {
    qint64 id = 0;
    QString noticeName;
    QString noticeContent;  // HTML
    QString createtime;
    qint64 isRead = 0;
    // Ticked in the notice list for marking or deleting.
    bool isSelected = false;

    bool operator==(const MessageInfo&) const = default;

    static MessageInfo read(JsonReader& r);
    static std::optional<MessageInfo> fromJson(const QJsonObject& object, QString* error = nullptr);
};
