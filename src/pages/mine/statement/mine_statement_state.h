#pragma once

#include <QList>
#include <QString>

#include "services/bean/statement_models.h"

// What the statements dialog shows: the date range and the statements the server has for it.
struct MineStatementState {
    // yyyy-MM-dd; 29 days ago to today at first.
    QString startDate;
    QString endDate;
    QList<RespStatement> modelList;
};
