/*
 * Reads one notice from a JSON object; fromJson lets JsonReader::readObject run read and hands on
 * its result and error text. isSelected is not a key of the reply and starts out false.
 */
#include "services/bean/message_info.h"

#include "utils/common/json_reader.h"

MessageInfo MessageInfo::read(JsonReader& r)
{
    MessageInfo info;
    info.id = r.integer(QStringLiteral("id"));
    info.noticeName = r.text(QStringLiteral("noticeName"));
    info.noticeContent = r.text(QStringLiteral("noticeContent"));
    info.createtime = r.text(QStringLiteral("createtime"));
    info.isRead = r.integer(QStringLiteral("isRead"));
    return info;
}

std::optional<MessageInfo> MessageInfo::fromJson(const QJsonObject& object, QString* error)
{
    return JsonReader::readObject<MessageInfo>(object, error);
}
