#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "services/bean/message_info.h"

// The notice list reply; a reply without "data" (or with an empty one) is an empty list.
struct RespMessage {
    QString code;
    QList<MessageInfo> data;
    QString msg;

    static std::optional<RespMessage> fromJson(const QJsonObject& reply, QString* error = nullptr);
};
