#include "services/bean/message_info.h"

#include "common/json_reader.h"

std::optional<MessageInfo> MessageInfo::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object, QStringLiteral("MessageInfo"));
    MessageInfo info;
    info.id = r.integer(QStringLiteral("id"));
    info.noticeName = r.text(QStringLiteral("noticeName"));
    info.noticeContent = r.text(QStringLiteral("noticeContent"));
    info.createtime = r.text(QStringLiteral("createtime"));
    info.isRead = r.integer(QStringLiteral("isRead"));
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return info;
}
