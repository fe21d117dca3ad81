#pragma once

#include <QList>
#include <QString>

#include "services/bean/finance_record.h"

// What the financing application panel shows: the choices of the form and the server's option
// lists, or, once the trade account has an application, that application's terms.
struct FinanceApplyState {
    QString periodStr;
    QString periodId;
    QString ratioStr;
    QString ratioId;
    QString warnLineStr;
    QString closeLineStr;
    QList<ConfigurationItem> effectMonthList;
    QList<ConfigurationItem> levelRateList;
    QList<ConfigurationItem> warnLineList;
    QList<ConfigurationItem> closeLineList;
    // The application of the type-3 trade account; below 1 the panel is the application form.
    qint64 applyId = 0;
    QList<RespFinanceRecord> modelList;
    // The application went through: "申请" stays off so a second press files no second one.
    bool applied = false;
    // Counts the choices taken from a list: a view closes its open list when it sees it grow.
    int picks = 0;
};
