#pragma once

#include <QList>
#include <QString>

#include "utils/common/param_map.h"

// Marks notices read (state 1) or deletes them (state 2); several ids travel joined by ",".
struct ReqUpdateMessage {
    QString id;
    int state = 1;

    static ReqUpdateMessage forIds(const QList<qint64>& ids, int state);

    ParamMap toJson() const;
};
