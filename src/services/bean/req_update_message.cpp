/*
 * Builds a notice update from numeric ids and maps it to parameters.
 */
#include "services/bean/req_update_message.h"

#include <QStringList>

ReqUpdateMessage ReqUpdateMessage::forIds(const QList<qint64>& ids, int state)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    // Ids 3, 7 and 12 become "3,7,12"; an empty list gives an empty id text.
    return ReqUpdateMessage{texts.join(QLatin1Char(',')), state};
}

ParamMap ReqUpdateMessage::toJson() const
{
    return ParamMap{{QStringLiteral("id"), id}, {QStringLiteral("state"), state}};
}
